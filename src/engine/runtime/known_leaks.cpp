extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

/// Tells the leak sanitizer which system libraries keep their caches to the very end. The module
/// without a name is the GL driver, which has been unloaded by then.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:<unknown module>\n";
}
