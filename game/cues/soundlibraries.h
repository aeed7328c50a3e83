// SPDX-FileCopyrightText: 2026 The Trimarka developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <pulse/pulseaudio.h>

namespace trimarka {

// libpulse is loaded when the game first needs it, not when it starts (as
// libsndfile is, by soundreader.h): with its protocol libraries it is several
// shared libraries the game's first paint need not wait for. Its functions are
// called through the table below, each member named as the function.

// clang-format off
#define TRIMARKA_PULSE_FUNCTIONS(F) \
    F(pa_channel_map_init_extend) \
    F(pa_context_connect) \
    F(pa_context_disconnect) \
    F(pa_context_get_state) \
    F(pa_context_new) \
    F(pa_context_set_state_callback) \
    F(pa_context_unref) \
    F(pa_mainloop_api_once) \
    F(pa_operation_cancel) \
    F(pa_operation_unref) \
    F(pa_sample_spec_valid) \
    F(pa_stream_begin_write) \
    F(pa_stream_cancel_write) \
    F(pa_stream_connect_playback) \
    F(pa_stream_disconnect) \
    F(pa_stream_drain) \
    F(pa_stream_get_state) \
    F(pa_stream_new) \
    F(pa_stream_set_state_callback) \
    F(pa_stream_set_write_callback) \
    F(pa_stream_unref) \
    F(pa_stream_write) \
    F(pa_threaded_mainloop_free) \
    F(pa_threaded_mainloop_get_api) \
    F(pa_threaded_mainloop_lock) \
    F(pa_threaded_mainloop_new) \
    F(pa_threaded_mainloop_start) \
    F(pa_threaded_mainloop_stop) \
    F(pa_threaded_mainloop_unlock) \
    F(pa_usec_to_bytes)
// clang-format on

#define TRIMARKA_FUNCTION_MEMBER(name) decltype(&::name) name = nullptr;

struct PulseFunctions {
    TRIMARKA_PULSE_FUNCTIONS(TRIMARKA_FUNCTION_MEMBER)
};

#undef TRIMARKA_FUNCTION_MEMBER

// libpulse is loaded once for the whole process, on the first call from any
// thread; later calls return the same table. When libpulse or one of its
// functions is missing, Pulse() returns nullptr, and the game is silent as on
// a machine without a sound server.
const PulseFunctions* Pulse();

} // namespace trimarka
