#include "widgets/SamplePlayback.h"

#include "platform/Platform.h"
#include "soundtable/Samples.h"
#include "widgets/FolderText.h"
#include "widgets/Language.h"
#include "widgets/ModelMessage.h"
#include "widgets/Text1252.h"

namespace bruitel {

void PlaySample(Platform& platform, DisplayLanguage language, const std::filesystem::path& folder,
                const std::string& name) {
    const SamplePlayTarget target = FindSampleToPlay(folder, name);
    switch (target.kind) {
    case SamplePlayTarget::Kind::Nothing:
        return;
    case SamplePlayTarget::Kind::Missing:
        ShowModelMessage(platform, language,
                         SampleMissingMessage(Utf8Of(name), Utf8Of(FolderForMessage(folder))));
        return;
    case SamplePlayTarget::Kind::Play:
        break;
    }
    // A file that is there but cannot be played (unreadable, or not a wave file the system can
    // decode) is said so: at once, or when the player finds it out after the play has started.
    const QString sampleName = ToQString(name);
    const QString folderText = FolderForMessage(folder);
    const auto sayUnplayable = [&platform, language, sampleName, folderText] {
        platform.ShowMessage(tr2(language, "The sample [%1.wav] cannot be played\nin %2",
                                 "Le sample [%1.wav] ne peut pas être joué\ndans %2")
                                 .arg(sampleName, folderText),
                             tr2(language, "Play", "Jouer"), MessageIcon::Exclamation,
                             MessageButtons::Ok);
    };
    if (!platform.PlaySample(PathText(target.File), sayUnplayable))
        sayUnplayable();
}

} // namespace bruitel
