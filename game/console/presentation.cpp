#include "presentation.h"

#include "audienceoverlays.h"
#include "consolewindow.h"
#include "tfrmmain.h"

#include <QEvent>

namespace trimarka {

Presentation::Presentation(TfrmMAin& audience, const GameOptions& options, SwapMemory& swaps,
                           QObject* parent)
    : QObject(parent), m_audience(audience), m_layout(audience, options, swaps) {
    m_digits = new TimerDigits(audience.TitleBand(), m_timer);
    m_curtain = new Curtain(audience);
    connect(&m_audience, &TfrmMAin::ConsoleKeyPressed, this, &Presentation::Run);
    connect(&m_timer, &AnswerTimer::Expired, &m_audience, &TfrmMAin::PlayTimeCue);
    connect(&m_layout, &ScreenLayout::Placed, this, &Presentation::BuildConsoleWhenWanted);
    m_audience.installEventFilter(this);
}

Presentation::~Presentation() {
    m_console.reset();
    delete m_digits;
    delete m_curtain;
}

void Presentation::Show() {
    m_layout.Start();
}

bool Presentation::Blank() const {
    return m_curtain->Down();
}

void Presentation::Run(const KeyCommand& command) {
    switch (command.action) {
    case KeyAction::Timer:
        m_timer.StartOrPause();
        break;
    case KeyAction::Blank:
        m_curtain->SetDown(!m_curtain->Down());
        emit BlankChanged();
        break;
    case KeyAction::SwapScreens:
        m_layout.Swap();
        break;
    default:
        m_audience.RunKeyCommand(command);
    }
}

bool Presentation::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_audience && event->type() == QEvent::Paint && !m_painted) {
        m_painted = true;
        // After this paint has reached the screen.
        QMetaObject::invokeMethod(
            this,
            [this] {
                emit FirstPainted();
                BuildConsoleWhenWanted();
            },
            Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void Presentation::BuildConsoleWhenWanted() {
    if (m_console || !m_painted || m_layout.Current().console < 0)
        return;
    m_console = std::make_unique<ConsoleWindow>(m_audience, *this);
    m_layout.SetConsole(m_console.get());
}

} // namespace trimarka
