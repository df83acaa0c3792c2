/// Tells the leak sanitizer which system libraries keep their caches to the very end.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
