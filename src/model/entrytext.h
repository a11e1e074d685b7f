// The texts shown beside an entry in List and Full Display: its size, the date
// and time of its last write, and its attributes. The scan measures them for
// the column widths and the painting code draws the same texts.
#pragma once
#include <cstddef>
#include <cstdint>

// Longest text any of these produces, terminating zero included.
constexpr size_t kEntryTextSize = 256;

// "%s Bytes" with the size grouped in thousands; empty for a directory.
void EntrySizeText(unsigned attributes, int64_t size, char* out, size_t outSize);

// The packed DOS date and time as "%B %d, %Y  %I:%M %p", for example
// "March 05, 1993  02:07 PM". A field out of its range (a date of 0, say)
// is brought to the nearest valid value rather than handed to strftime.
void EntryDateText(uint16_t writeDate, uint16_t writeTime, char* out, size_t outSize);

// "Modified Hidden System Read Only " as the bits say, then "Directory " or
// "File ".
void EntryAttributeText(unsigned attributes, char* out, size_t outSize);
