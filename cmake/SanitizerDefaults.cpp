// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// Linked into every program of the sanitizer build (ZAFFLE_SANITIZE=ON), so
// that the tests, the program they start and a developer's own run all stop
// at the first report and fail, whoever starts them. Options given in
// ASAN_OPTIONS, UBSAN_OPTIONS or LSAN_OPTIONS still take precedence.

extern "C" {

const char* __asan_default_options()
{
    // exitcode 1 rather than abort_on_error: a report fails the run without a core dump.
    return "halt_on_error=1:abort_on_error=0:exitcode=1:detect_leaks=1:"
           "detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1";
}

const char* __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1";
}

// Leaks that system libraries keep for the life of the process and that no
// code of ours can free. Each entry names one library or one of its
// functions, never a frame of ours:
// - libdbus-1: the read buffer of the D-Bus connection that the xcb platform
//   opens (theme and accessibility look-ups) and reads from on Qt's own D-Bus
//   thread; Qt still holds that connection when the leak check runs at exit.
// - Qt 6.8's QGenericUnixServices: the watcher of the question it asks the
//   desktop portal as the platform starts, which Qt deletes only once the
//   answer has come, if ever; what the watcher holds goes with it.
const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n"
           "leak:QGenericUnixServices::QGenericUnixServices\n";
}

}
