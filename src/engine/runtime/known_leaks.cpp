/// Tells the leak sanitizer which system libraries keep their caches to the very end. The module
/// without a name is the GL driver, which has been unloaded by then.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:<unknown module>\n";
}
