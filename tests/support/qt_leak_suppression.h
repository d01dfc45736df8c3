#pragma once
// For test programs that run Qt: the library's QApplication lives to the end
// of the process, and with it fontconfig's caches, which LeakSanitizer would
// otherwise report at exit; Qt Multimedia's device list keeps PulseAudio's
// context to the end too. Include it in one source file of the program.
// Visible, or the sanitizer runtime does not find it in a hidden-by-default build.
extern "C" __attribute__((visibility("default"), used)) inline const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libpulse.so\n";
}
