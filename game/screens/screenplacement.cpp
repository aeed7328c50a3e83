// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screenplacement.h"

#include <utility>

namespace trimarka {

namespace {

// Falls back to the taken screen when there is no other; PlaceWindows calls it only with two or
// more.
int FirstOtherThan(int screenCount, int taken) {
    for (int screen = 0; screen < screenCount; ++screen)
        if (screen != taken)
            return screen;
    return taken;
}

} // namespace

Placement PlaceWindows(const PlacementRequest& request) {
    const int count = request.screenCount < 1 ? 1 : request.screenCount;
    const int primary = request.primary >= 0 && request.primary < count ? request.primary : 0;
    // The asked number counts from 1, the indexes from 0. A number out of range counts as not
    // asked: 3 on two screens is ignored.
    const bool asked = request.askedScreen >= 1 && request.askedScreen <= count;

    Placement placement;
    if (count < 2 || request.console == ConsoleWish::Never) {
        placement.audience = asked ? request.askedScreen - 1 : primary;
        if (request.console == ConsoleWish::Always)
            placement.console = placement.audience;
        return placement;
    }
    placement.twoScreens = true;
    // With three screens and primary 0, nothing asked gives audience 1 and console 0; asking for
    // screen 1 gives audience 0 and console 1.
    placement.audience = asked ? request.askedScreen - 1 : FirstOtherThan(count, primary);
    placement.console =
        placement.audience != primary ? primary : FirstOtherThan(count, placement.audience);
    if (request.swapped)
        std::swap(placement.audience, placement.console);
    return placement;
}

QString SwapKey(const ScreenIdentity& console, const ScreenIdentity& audience) {
    auto part = [](const ScreenIdentity& screen) {
        // A screen without a serial number is known by its name alone, as in "eDP-1 + HDMI-1 123".
        // The order matters: console first.
        return screen.serial.isEmpty() ? screen.name
                                       : QStringLiteral("%1 %2").arg(screen.name, screen.serial);
    };
    return QStringLiteral("%1 + %2").arg(part(console), part(audience));
}

} // namespace trimarka
