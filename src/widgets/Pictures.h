#pragma once

#include <QByteArray>
#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace bruitel {

// The program's own pictures, drawn at run time: command button icons, the main window's group
// and panel toggle images (an off and an on picture each) and its drag bar.

enum class CommandGlyph {
    Close,
    Play,
    Stop,
    Search,
    Add,
    Remove,
    Rename,
    Folder,
    Accept,
    AddLetter,
    RemoveLetter,
    EraseObject,
    RemoveAll,
    ReplaceLetter,
    Objects,
    GlobalSounds,
    ViewWad,
    References,
    LoadSam,
    LoadWas,
    Help,
    Parameters,
    OpenText,
    CheckSamples,
    Import,
    Export,
    Apply,
    Generate,
    Clipboard,
    RestoreLine,
};

enum class ToggleKind {
    WadFunctions,
    PgmFunctions,
    Modifications,
    EditFunctions,
    WadsPanel,
    LettersPanel,
    SamplesPanel,
    TallLayout,
};

QIcon CommandIcon(CommandGlyph glyph);
// The picture of a toggle in its off (false) or on (true) state, at the given size.
QIcon ToggleIcon(ToggleKind kind, bool on, QSize size);
// The vertical drag bar along the window's left edge; the tall picture differs only by height.
QPixmap DragBarPicture(QSize size);

// The pictures the main window shows at a pixel ratio of 1 are drawn once by the code above
// and kept, drawn, in the resource StoredPicturesPath, so that a start-up copies them instead
// of drawing them. A picture of another size or pixel ratio is drawn as before.
inline constexpr const char* StoredPicturesPath = ":/pictures/main-window.pix";
// The stored pictures as the drawing code draws them now, in the resource file's form: a test
// checks that the resource holds them, and writes the file anew when asked.
QByteArray DrawStoredPictures();
// Decodes every stored picture ahead of its first use (the start-up does it while it waits
// for the font configuration).
void DecodeStoredPictures();
// Whether the stored pictures are used (they are unless a test turns them off to compare).
void SetStoredPicturesUsed(bool used);

} // namespace bruitel
