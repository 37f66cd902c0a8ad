// The sample tree's tip files: a short strategy text for every file of the tip table, in
// the help data file format.
#pragma once

struct TipText {
  const char* file;  // a file name of the tip table
  const char* text;  // the file's lines, each ended by "\n"
};

extern const TipText kTipTexts[];
extern const int kTipTextCount;

// The picture that the "make ten" tip shows.
constexpr char kTenFramePicture[] = "tipten.pcx";
