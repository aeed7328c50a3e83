// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The editor with a question's sound: chosen through the sound probe, kept
// with its slot, played and stopped, removed, saved and opened again.

#include "cuefiles.h"
#include "desktop.h"
#include "editortestkit.h"
#include "errorguard.h"
#include "frmmain.h"
#include "mediadevice.h"
#include "pixels.h"
#include "soundbytes.h"
#include "soundprobe.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace trimarka;

namespace {

constexpr int kRate = 48000;

// A 440 Hz tone in libsndfile's format.
QByteArray Tone(int format, double seconds) {
    return test::EncodedSound(format, kRate, 1, test::ToneFrames(440, kRate, 1, seconds));
}

// A fresh main window with recording stand-ins for its services.
struct SoundEditor : test::EditorWindow {
    QString SoundLine() const { return Find<QLabel>("lblSound")->text(); }
    bool CanStop() const { return Find("btnStopSound")->isEnabled(); }
    const EditorSlot& Shown() const {
        return window->Store().Slot(window->Store().CurrentNumber());
    }
    void ChooseSound(const QString& path) {
        rich.soundAnswers = {path};
        window->mnuSoundClick();
    }
};

} // namespace

class TestSoundEditor : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SetUpEditorApplication(*qApp); }

    // «Звук…» with each format a question takes: the file is kept byte for
    // byte with its length, the panel names both, and the file saved and
    // opened again holds the same. A damaged file or no sound at all is
    // refused in the error box with the probe's reason, and nothing changes.
    void chooseSound_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("said"); // the panel's line; or the start of the error

        QTest::newRow("WAV") << Tone(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2) << "WAV, 0:02";
        QTest::newRow("FLAC") << Tone(SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 2) << "FLAC, 0:02";
        QTest::newRow("Ogg Vorbis")
            << Tone(SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2) << "Ogg Vorbis, 0:02";
        QTest::newRow("Opus") << Tone(SF_FORMAT_OGG | SF_FORMAT_OPUS, 2) << "Opus, 0:02";
        QTest::newRow("MP3") << Tone(SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 2) << "MP3, 0:02";

        const QByteArray flac = Tone(SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 2);
        QTest::newRow("FLAC cut in half")
            << flac.first(flac.size() / 2) << "Звук не добавлен: звук повреждён: читается лишь до";
        QTest::newRow("WAV claiming 10 s over 1 s")
            << test::WaveBytes(8000, 1, QByteArray(16000, '\0'), 10 * 16000)
            << "Звук не добавлен: звук короче, чем сказано в его заголовке: 1,0 с вместо 10,0 с";
        QTest::newRow("no sound") << QByteArray("Тримарка\n")
                                  << "Звук не добавлен: звук не читается";
    }
    void chooseSound() {
        QFETCH(QByteArray, file);
        QFETCH(QString, said);
        QTemporaryDir dir;
        const QString path = test::PutFile(dir.filePath("sound"), file);
        SoundEditor editor;
        editor.window->sbtnRightClick();
        editor.ChooseSound(path);
        if (said.startsWith(QStringLiteral("Звук не добавлен"))) {
            QCOMPARE(editor.errors.texts.size(), 1);
            const QString error = editor.errors.texts.constFirst();
            QVERIFY2(error.startsWith(said), qPrintable(error));
            QCOMPARE(error, ErrorBoxText("Звук не добавлен: " + ReadSoundFile(path).probe.error));
            QCOMPARE(editor.Shown(), EditorSlot{});
            QVERIFY(!editor.PanelShown());
            return;
        }
        QVERIFY2(editor.errors.texts.isEmpty(), qPrintable(editor.errors.texts.join('\n')));
        QCOMPARE(editor.Shown().sound, file);
        const qint64 length = editor.Shown().soundLengthMs;
        QVERIFY2(qAbs(length - 2000) <= 50, qPrintable(QString::number(length)));
        QVERIFY(editor.PanelShown());
        QCOMPARE(editor.SoundLine(), said);
        QVERIFY(editor.Find("btnPlaySound")->isEnabled());
        QVERIFY(!editor.CanStop());
        QVERIFY(editor.Find("btnRemoveSound")->isEnabled());

        // The row is drawn, inside the window: the line's text and the
        // buttons' captions, black where they can be pressed, grey where not.
        const QImage drawn = editor.Drawn();
        QVERIFY(editor.window->centralWidget()->geometry().contains(
            editor.AreaOf("lblShortened").bottomRight()));
        QVERIFY2(CountNearColour(drawn, editor.AreaOf("lblSound"), Qt::black) > 20,
                 "the format and length are drawn");
        for (const char* button : {"btnSound", "btnPlaySound", "btnRemoveSound"})
            QVERIFY2(CountNearColour(drawn, editor.AreaOf(button).adjusted(4, 4, -4, -4),
                                     Qt::black) > 10,
                     button);
        QCOMPARE(
            CountNearColour(drawn, editor.AreaOf("btnStopSound").adjusted(4, 4, -4, -4), Qt::black),
            0);

        const QString saved = dir.filePath("with-sound.qz");
        editor.Save(saved);
        QVERIFY(editor.errors.texts.isEmpty());
        const RichQuizRead read = ReadRichQuizFile(saved);
        QCOMPARE(read.state, ExtensionState::Read);
        QCOMPARE(read.quiz.extras[1].sound, file);
        QCOMPARE(read.quiz.extras[1].soundLengthMs, length);

        SoundEditor again;
        again.Open(saved);
        QVERIFY(!again.PanelShown());
        again.window->sbtnRightClick();
        QCOMPARE(again.Shown().sound, file);
        QCOMPARE(again.Shown().soundLengthMs, length);
        QVERIFY(again.PanelShown());
        QCOMPARE(again.SoundLine(), said);
        again.Save(dir.filePath("again.qz"));
        QCOMPARE(test::ReadAll(dir.filePath("again.qz")), test::ReadAll(saved));
    }

    // A refused file leaves the sound the slot had; a cancelled dialog
    // changes nothing either.
    void refusedKeepsTheSoundThere() {
        QTemporaryDir dir;
        const QByteArray tone = Tone(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1);
        SoundEditor editor;
        editor.ChooseSound(test::PutFile(dir.filePath("tone.wav"), tone));
        editor.ChooseSound(test::PutFile(dir.filePath("text.wav"), "Тримарка\n"));
        QCOMPARE(editor.errors.texts, QStringList{"Звук не добавлен: звук не читается."});
        editor.window->mnuSoundClick();
        QCOMPARE(editor.Shown().sound, tone);
        QCOMPARE(editor.SoundLine(), QStringLiteral("WAV, 0:01"));
    }

    // «Слушать» plays the slot's sound from its start; it stops at «Стоп», at
    // another slot, at another sound, at «Убрать звук», when the window
    // closes, and by itself once it has run its length.
    void playAndStop() {
        QTemporaryDir dir;
        const QByteArray tone = Tone(SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0.4);
        const QByteArray other = Tone(SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 3);
        SoundEditor editor;
        editor.ChooseSound(test::PutFile(dir.filePath("tone.ogg"), tone));
        const auto play = [&editor] {
            editor.window->btnPlaySoundClick();
            QVERIFY(editor.sound.playing);
            QVERIFY(editor.CanStop());
        };

        const QRect stop = editor.AreaOf("btnStopSound");
        const QImage idle = editor.Drawn().copy(stop);
        play();
        QCOMPARE(editor.sound.played, QList<QByteArray>{tone});
        QVERIFY2(editor.Drawn().copy(stop) != idle, "«Стоп» is drawn as it can be pressed");
        editor.window->btnStopSoundClick();
        QVERIFY(!editor.sound.playing);
        QVERIFY(!editor.CanStop());
        QCOMPARE(editor.Drawn().copy(stop), idle);

        play();
        QTRY_VERIFY_WITH_TIMEOUT(!editor.CanStop(), 2000);

        play();
        editor.window->sbtnRightClick();
        QVERIFY(!editor.sound.playing);
        editor.window->sbtnLeftClick();
        QVERIFY(!editor.CanStop());

        play();
        editor.ChooseSound(test::PutFile(dir.filePath("other.flac"), other));
        QVERIFY(!editor.sound.playing);
        QVERIFY(!editor.CanStop());
        play();
        QCOMPARE(editor.sound.played.constLast(), other);

        editor.window->mnuRemoveSoundClick();
        QVERIFY(!editor.sound.playing);
        QCOMPARE(editor.Shown(), EditorSlot{});
        QVERIFY(!editor.PanelShown());
        editor.window->btnPlaySoundClick(); // without a sound: nothing
        QCOMPARE(editor.sound.played.size(), 5);

        editor.ChooseSound(dir.filePath("tone.ogg"));
        play();
        editor.window->close();
        QVERIFY(!editor.sound.playing);
        QVERIFY(editor.errors.texts.isEmpty());
    }

    // A sound that will not play is named in the error box and shown stopped.
    void playRefused() {
        QTemporaryDir dir;
        SoundEditor editor;
        editor.ChooseSound(
            test::PutFile(dir.filePath("tone.wav"), Tone(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1)));
        editor.window->btnPlaySoundClick();
        editor.sound.refusal = QStringLiteral("Unknown error code");
        editor.window->btnPlaySoundClick();
        QCOMPARE(editor.errors.texts, QStringList{"Unknown error code."});
        QVERIFY(!editor.CanStop());
    }

    // The desktop's player plays a sound's bytes whether or not a sound
    // server answers, and refuses bytes that are no sound as the game's
    // player does.
    void desktopPlayer() {
        DesktopSoundPlayer player;
        player.Stop();
        player.Play(Tone(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0.2));
        player.Play(Tone(SF_FORMAT_OGG | SF_FORMAT_OPUS, 0.2));
        player.Stop();
        QVERIFY_THROWS_EXCEPTION(EMCIDeviceError, player.Play("Тримарка\n"));
        player.Stop();
    }

    // The sound stays with its slot and goes with «Очистить текущий вопрос»
    // and «Очистить все вопросы»; with a picture as well, removing the sound
    // leaves the panel with the picture. The classic save leaves it out.
    void soundStaysWithItsSlot() {
        QTemporaryDir dir;
        const QByteArray tone = Tone(SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 1);
        const QString sound = test::PutFile(dir.filePath("tone.mp3"), tone);
        SoundEditor editor;
        editor.window->sbtnRightClick();
        editor.ChooseSound(sound);
        editor.window->sbtnRightClick();
        QVERIFY(!editor.PanelShown());
        QCOMPARE(editor.SoundLine(), QStringLiteral("Без звука"));
        QVERIFY(!editor.Find("btnPlaySound")->isEnabled());
        editor.window->sbtnLeftClick();
        QVERIFY(editor.PanelShown());
        QCOMPARE(editor.window->Store().Slot(2).sound, tone);

        const QString classic = dir.filePath("classic.qz");
        editor.rich.classicAnswers = {classic};
        editor.window->mnuSaveClassicClick();
        QCOMPARE(test::ReadAll(classic).size(), kFileSize);
        QCOMPARE(editor.window->Store().Slot(2).sound, tone);

        editor.window->Button2Click();
        QCOMPARE(editor.Shown(), EditorSlot{});
        QVERIFY(!editor.PanelShown());

        editor.rich.pictureAnswers = {test::PutFile(dir.filePath("p.png"), test::PngBytes())};
        editor.window->mnuPictureClick();
        editor.ChooseSound(sound);
        editor.window->mnuRemoveSoundClick();
        QVERIFY(editor.PanelShown());
        QCOMPARE(editor.SoundLine(), QStringLiteral("Без звука"));
        QVERIFY(!editor.Shown().picture.isEmpty());

        editor.ChooseSound(sound);
        editor.window->Button3Click();
        for (int slot = 1; slot <= kRecordCount; ++slot)
            QVERIFY(editor.window->Store().Slot(slot).sound.isEmpty());
    }

    // Nothing of the sound is built before the window's first paint; then the
    // question menu offers «Звук…» and «Убрать звук» after the picture's items,
    // the second only for a slot with a sound.
    void menuAfterFirstPaint() {
        QTemporaryDir dir;
        SoundEditor editor;
        QVERIFY(editor.Find("btnSound") == nullptr);
        QVERIFY(editor.Find<QAction>("mnuSound") == nullptr);
        editor.Drawn();
        QTRY_VERIFY(editor.Find<QAction>("mnuSound") != nullptr);
        const QMenu* menu = editor.Find<QMenu>("mnuQuestion");
        QStringList items;
        for (const QAction* action : menu->actions())
            items.append(action->text());
        QCOMPARE(items, (QStringList{"Картинка…", "Убрать картинку", "Звук…", "Убрать звук", "",
                                     "Названия геймов…"}));
        auto* remove = editor.Find<QAction>("mnuRemoveSound");
        QVERIFY(!remove->isEnabled());

        editor.rich.soundAnswers = {
            test::PutFile(dir.filePath("tone.wav"), Tone(SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1))};
        editor.Find<QAction>("mnuSound")->trigger();
        QVERIFY(!editor.Shown().sound.isEmpty());
        QVERIFY(remove->isEnabled());
        remove->trigger();
        QVERIFY(editor.Shown().sound.isEmpty());
        QVERIFY(!remove->isEnabled());
    }

    // The sound dialog offers every kind at once, then each, then every file.
    void soundFilters() {
        const QStringList filters = DesktopRichDialogs::SoundFilters();
        QCOMPARE(filters.size(), 7);
        for (const char* pattern : {"*.wav", "*.flac", "*.ogg", "*.opus", "*.mp3"})
            QVERIFY2(filters[0].contains(QLatin1String(pattern)), qPrintable(filters[0]));
        QCOMPARE(filters[3], QStringLiteral("Ogg Vorbis (*.ogg *.oga)"));
        QCOMPARE(filters.constLast(), QStringLiteral("Все файлы (*)"));
    }
};

QTEST_MAIN(TestSoundEditor)
#include "tst_soundeditor.moc"
