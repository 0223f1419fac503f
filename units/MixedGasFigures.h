#pragma once
// The equation figures of the mixed-gas unit: for each layout code the boxes of a sub-question's
// group, the captions, unit captions, bars and frames, with their places in twips on the panel.
// Codes that share a figure differ only in their texts.
#include <QtGlobal>

namespace MixedGas {

enum class Part
{
    Box, // answer box p of the sub-question's group
    Label, // PB1Label
    Unit, // PB1Unit
    Bar, // PB1Line: fixed place, only shown
    Frame // PB1Shape: fixed place, only shown
};

// A text of a part for one layout code of its figure; code 0 stands for every code.
struct Text
{
    qint16 code;
    const char *text;
};

// One row of a figure's table, in the order the figure lays it out. Bars and frames keep their own
// fixed places, so their left and top are 0.
struct Place
{
    Part part;
    int index;
    int left;
    int top;
    Text texts[4]; // a box with a text here is the prefilled box of that code

    // The part's text under layout code t; nullptr when it has none there (a box the pupil fills).
    const char *textFor(qint16 t) const;
};

struct Figure
{
    qint16 codes[4]; // the layout codes drawn with this figure (0 pads)
    const Place *begin;
    const Place *end;

    bool draws(qint16 t) const;
    int boxesUsed() const;
    int prefilledBox(qint16 t) const; // -1 when the code has none
};

// The figure of layout code t (1 to 22); nullptr for any other code.
const Figure *figureOf(qint16 t);

// The bars and frames: fixed places on the panel.
struct BarPlace
{
    int x1, y1, x2, y2;
};
extern const BarPlace kBars[6];
struct FramePlace
{
    int left, top, width, height;
};
extern const FramePlace kFrames[2];

} // namespace MixedGas
