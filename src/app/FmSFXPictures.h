#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace bruitel {

// The main window's own pictures, drawn at run time: command button icons, the group and
// panel toggle images (an off and an on picture each) and the drag bar.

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

} // namespace bruitel
