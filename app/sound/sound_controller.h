#pragma once
// The app's single sound service: effect sounds (scan, click) on one player, and on a
// second one the narration of the start-up sequence, of each brochure paper and of each
// page and state. Each player is driven by at most one routine at a time: a new effect is
// dropped while one still sounds, a new narration replaces the running one.

#include <vector>

#include "app/core/statuses.h"
#include "app/sound/sound_list.h"
#include "engine/audio/audio_player.h"
#include "engine/core/scene.h"

namespace app {

class SoundController : public engine::BehaviourOf<SoundController> {
public:
    // Scene-configured; the players found or added at creation replace them.
    engine::Ref<engine::AudioPlayer> audioPlayer;
    engine::Ref<engine::AudioPlayer> talkPlayer;
    engine::ClipPtr scanSound;
    engine::ClipPtr clickSound;
    std::vector<engine::ClipPtr> startAppSound;
    // Entry i narrates paper i of the preview book; papers without an entry stay silent.
    std::vector<SoundList> pageSounds;
    engine::ClipPtr a_DustStart;
    engine::ClipPtr a_SunnyStart;
    engine::ClipPtr p_DustStart;
    engine::ClipPtr p_SunnyStart;
    engine::ClipPtr f_DustStart;
    engine::ClipPtr f_SunnyStart;
    engine::ClipPtr f_All;
    // The field page has the single narration `f_All`, spoken in dust only.
    bool fieldOnlyDust = false;

    bool startPlaying = false;
    bool talkPlaying = false;
    int startPhase = -1;
    engine::RoutineHandle playSoundCoroutine;
    engine::RoutineHandle playTalkCoroutine;
    float waitTime = 1.0f;
    bool audioPaused = false;
    bool talkPaused = false;

    static void Reflect(engine::TypeBuilder<SoundController>& t);

    void Awake() override;

    void PlayScan();
    void PlayClick();
    void PlayPreviewAudio();
    void StopPreviewAudio();
    void PlayPageTalk(int index);
    void StopPageTalk();
    void PlayStatusTalk(pageStatus pageStat, weatherStatus weatherStat);
    void StopStatusTalk();
    void PauseAllClip();
    void ResumeAllClip();

private:
    void PlayEffect(const engine::ClipPtr& clip);
    // Stops the recorded narration routine and the narration player.
    void StopTalk();
    // The clip that narrates a page in a state, or none.
    engine::ClipPtr StatusClip(pageStatus pageStat, weatherStatus weatherStat) const;

    engine::Routine PlaySound(engine::ClipPtr clip, bool loop);
    engine::Routine PlayStart();
    engine::Routine PlayTalk(std::vector<engine::ClipPtr> clips);
    engine::Routine PlayTalk(engine::ClipPtr clip);
    // The narration player sounds, or a pause holds it.
    bool TalkHeld() const;
};

}  // namespace app
