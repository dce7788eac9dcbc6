// The sanitizers' settings, built into every test program so that a test behaves the same
// whether CTest runs it or a developer does by hand. Each runtime asks for its own function;
// a build without that sanitizer never calls it.

extern "C" {

__attribute__((used, visibility("default"))) const char* __asan_default_options() {
    return "detect_leaks=1:abort_on_error=0";
}

__attribute__((used, visibility("default"))) const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}

// Allocations that system libraries keep for the life of the process.
__attribute__((used, visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n"
           "leak:libdbus\n";
}

// Any report fails the test (exit code 66). The packaged Qt is not built for the sanitizer: its
// thread pool hands work over through its own futex-based semaphores, which the sanitizer cannot
// see, so memory allocated in one of Qt's threads and freed in another looks like a race. Calls
// into the sanitizer's interceptors from such libraries are ignored; every access made by our
// own code, which is built for the sanitizer, is still watched.
__attribute__((used, visibility("default"))) const char* __tsan_default_options() {
    return "ignore_noninstrumented_modules=1:second_deadlock_stack=1";
}

} // extern "C"
