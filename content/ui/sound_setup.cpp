#include "content/ui/sound_setup.h"

#include <array>
#include <filesystem>
#include <string>

#include "content/ui/generated_folder.h"
#include "engine/audio/audio_system.h"

namespace content {

namespace {

// The clips each paper of the preview book narrates, in order; names of files in the
// sound folder without their ".wav".
const std::array<std::vector<const char*>, narratedPapers> paperClips{{
    {"paper_0_1"},
    {"paper_1_1", "paper_1_2"},
    {"paper_2_1", "paper_2_2"},
    {"paper_3_1", "paper_3_2"},
    {"paper_4_1"},
}};

class ClipLoader {
public:
    explicit ClipLoader(engine::Scene& scene) : scene_(scene) {
        if (const auto folder = FindGeneratedFolder(soundFolderVariable, "sounds")) {
            folder_ = *folder;
        } else {
            scene.log().Write(std::string("sound: no generated sound folder found (build the target kelvaro_sounds, "
                                          "or name the folder in ") +
                              soundFolderVariable + "); the app runs silent");
        }
    }

    engine::ClipPtr operator()(const char* name) const {
        if (folder_.empty()) return nullptr;
        return scene_.Service<engine::AudioSystem>().LoadClip((folder_ / (std::string(name) + ".wav")).string());
    }

private:
    engine::Scene& scene_;
    std::filesystem::path folder_;
};

}  // namespace

app::SoundController& BuildSoundController(engine::Scene& scene) {
    engine::GameObject& object = scene.CreateObject("SoundController");
    object.AddBehaviour<engine::AudioPlayer>().volume = 0.8f;
    object.AddBehaviour<engine::AudioPlayer>();
    auto& sound = object.AddBehaviour<app::SoundController>();

    const ClipLoader load(scene);
    sound.clickSound = load("click");
    sound.scanSound = load("scan");
    sound.startAppSound = {load("start_1"), load("start_2"), load("start_3")};
    for (const std::vector<const char*>& clips : paperClips) {
        app::SoundList& list = sound.pageSounds.emplace_back();
        for (const char* clip : clips) list.audios.push_back(load(clip));
    }
    sound.a_SunnyStart = load("a_SunnyStart");
    sound.a_DustStart = load("a_DustStart");
    sound.p_SunnyStart = load("p_SunnyStart");
    sound.p_DustStart = load("p_DustStart");
    sound.f_SunnyStart = load("f_SunnyStart");
    sound.f_DustStart = load("f_DustStart");
    sound.f_All = load("f_All");
    // The field narrates both of its states, like the other pages; f_All stays for a scene
    // that gives the field one narration only.
    sound.fieldOnlyDust = false;
    return sound;
}

}  // namespace content
