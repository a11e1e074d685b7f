/*
 * Splits window titles into their word and path and builds volume labels as titles show them. Each
 * function writes a zero-terminated result cut to outSize and does nothing when out is null or
 * outSize is 0. A null input counts as empty. WindowTitlePath reads the title and passes it to
 * TitlePath, and VolumeLabelText runs a DOS volume search and passes the label to JoinDosLabel.
 */
#include "shell/title.h"
#include <cstdio>
#include <cstring>
#include "platform/dos.h"

void TitleWord(const char* title, char* out, size_t outSize) {
    if (!out || outSize == 0) return;
    const char* word = title ? title : "";
    while (*word == ' ') ++word;
    // Stops at the first blank or the end: "C:\DOCS [WORK]" gives "C:\DOCS".
    size_t length = strcspn(word, " ");
    if (length >= outSize) length = outSize - 1;
    memcpy(out, word, length);
    out[length] = '\0';
}

void TitlePath(const char* title, char* out, size_t outSize) {
    if (!out || outSize == 0) return;
    const char* text = title ? title : "";
    while (*text == ' ') ++text;
    size_t length = strlen(text);
    if (length > 0 && text[length - 1] == ']') {
        // Searches backwards from the ']' for " ["; for "C:\A B [VOL]" it finds '[' at 7 and keeps
        // 6 characters, "C:\A B". With no " [" the length stays whole.
        for (size_t i = length - 1; i > 0; --i)
            if (text[i] == '[' && text[i - 1] == ' ') {
                length = i - 1;
                break;
            }
    } else if (length > 0 && text[length - 1] == ' ') {
        --length;
    }
    if (length >= outSize) length = outSize - 1;
    memcpy(out, text, length);
    out[length] = '\0';
}

void WindowTitlePath(HWND window, char* out, size_t outSize) {
    char title[kTitleLength] = "";
    GetWindowTextA(window, title, sizeof title);
    TitlePath(title, out, outSize);
}

void JoinDosLabel(const char* dosLabel, char* out, size_t outSize) {
    if (!out || outSize == 0) return;
    const char* label = dosLabel ? dosLabel : "";
    // The length test makes index 8 exist; "MY.DISK..NAM" keeps "MY.DISK." and appends "NAM".
    if (strlen(label) > 8 && label[8] == '.')
        snprintf(out, outSize, "%.8s%s", label, label + 9);
    else
        snprintf(out, outSize, "%s", label);
}

void VolumeLabelText(char letter, char* out, size_t outSize) {
    if (!out || outSize == 0) return;
    out[0] = '\0';
    char pattern[8];
    // "C:\*.*" takes seven characters and the zero, so it fits in 8.
    snprintf(pattern, sizeof pattern, "%c:\\*.*", letter);
    DosFindData found;
    // Nonzero means no entry was found, and out stays empty.
    if (DosFindFirst(pattern, DOS_A_VOLID, &found) != 0) return;
    // The attribute is checked again because the search may report an entry that is not the label.
    if (found.attrib & DOS_A_VOLID) JoinDosLabel(found.name, out, outSize);
    DosFindClose(&found);
}
