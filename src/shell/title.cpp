#include "shell/title.h"
#include <cstring>

void TitleWord(const char* title, char* out, size_t outSize) {
    if (!out || outSize == 0) return;
    const char* word = title ? title : "";
    while (*word == ' ') ++word;
    size_t length = strcspn(word, " ");
    if (length >= outSize) length = outSize - 1;
    memcpy(out, word, length);
    out[length] = '\0';
}

void WindowTitleWord(HWND window, char* out, size_t outSize) {
    char title[kTitleLength] = "";
    GetWindowTextA(window, title, sizeof title);
    TitleWord(title, out, outSize);
}
