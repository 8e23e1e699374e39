/*
 * Plays effects and narration through two audio players, driven by routines that set a clip, start
 * it and poll once a frame until it ends. The stored routine handle doubles as the busy mark: a
 * routine clears its own handle as its last step, effects test it to turn down a request, and
 * narration uses it to stop the old routine first. The pause flags are shared with the waiting
 * loops, so a held clip does not count as finished. Awake must run before the other calls, since
 * they use the players without a test.
 */
#include "app/sound/sound_controller.h"

namespace app {

using engine::ClipPtr;
using engine::NextFrame;
using engine::Routine;

void SoundController::Reflect(engine::TypeBuilder<SoundController>& t) {
    t.Field("audioPlayer", &SoundController::audioPlayer);
    t.Field("talkPlayer", &SoundController::talkPlayer);
    t.Field("scanSound", &SoundController::scanSound);
    t.Field("clickSound", &SoundController::clickSound);
    t.Field("startAppSound", &SoundController::startAppSound);
    t.Field("pageSounds", &SoundController::pageSounds);
    t.Field("a_DustStart", &SoundController::a_DustStart);
    t.Field("a_SunnyStart", &SoundController::a_SunnyStart);
    t.Field("p_DustStart", &SoundController::p_DustStart);
    t.Field("p_SunnyStart", &SoundController::p_SunnyStart);
    t.Field("f_DustStart", &SoundController::f_DustStart);
    t.Field("f_SunnyStart", &SoundController::f_SunnyStart);
    t.Field("f_All", &SoundController::f_All);
    t.Field("fieldOnlyDust", &SoundController::fieldOnlyDust);
    t.ReadOnly("startPlaying", &SoundController::startPlaying);
    t.ReadOnly("talkPlaying", &SoundController::talkPlaying);
    t.ReadOnly("startPhase", &SoundController::startPhase);
    t.ReadOnly("playSoundCoroutine", &SoundController::playSoundCoroutine);
    t.ReadOnly("playTalkCoroutine", &SoundController::playTalkCoroutine);
    t.ReadOnly("waitTime", &SoundController::waitTime);
    t.ReadOnly("audioPaused", &SoundController::audioPaused);
    t.ReadOnly("talkPaused", &SoundController::talkPaused);
    t.Op("PlayScan", &SoundController::PlayScan);
    t.Op("PlayClick", &SoundController::PlayClick);
    t.Op("PlayPreviewAudio", &SoundController::PlayPreviewAudio);
    t.Op("StopPreviewAudio", &SoundController::StopPreviewAudio);
    t.Op("PlayPageTalk", &SoundController::PlayPageTalk);
    t.Op("StopPageTalk", &SoundController::StopPageTalk);
    t.Op("StopStatusTalk", &SoundController::StopStatusTalk);
    t.Op("PauseAllClip", &SoundController::PauseAllClip);
    t.Op("ResumeAllClip", &SoundController::ResumeAllClip);
}

// Players are taken in search order, the first for effects and the second for narration. If only
// one is found, talkPlayer keeps its configured reference, and a new player is added only when
// that is empty.
void SoundController::Awake() {
    const std::vector<engine::AudioPlayer*> players = object().GetBehavioursInChildren<engine::AudioPlayer>();
    if (!players.empty()) audioPlayer = players[0]->handle();
    if (players.size() >= 2) talkPlayer = players[1]->handle();
    if (!audioPlayer) audioPlayer = object().AddBehaviour<engine::AudioPlayer>().handle();
    if (!talkPlayer) talkPlayer = object().AddBehaviour<engine::AudioPlayer>().handle();
}

void SoundController::PlayScan() { PlayEffect(scanSound); }

void SoundController::PlayClick() { PlayEffect(clickSound); }

void SoundController::PlayEffect(const ClipPtr& clip) {
    // The handle is set from the request until the clip has ended, including the frame PlaySound
    // waits at its start, so two clicks within one frame start one sound.
    if (playSoundCoroutine) return;
    playSoundCoroutine = StartRoutine(PlaySound(clip, false));
}

void SoundController::PlayPreviewAudio() {
    // The routine that was running goes too: left alone it would wait on the new
    // sequence's clips and then clear them.
    StopTalk();
    startPlaying = true;
    playTalkCoroutine = StartRoutine(PlayStart());
}

void SoundController::StopPreviewAudio() {
    if (!playTalkCoroutine) return;
    StopTalk();
    startPlaying = false;
    talkPlayer->clip = nullptr;
    // StopTalk leaves the handle set and a stopped routine never reaches its own last line, so the
    // handle is cleared here. Otherwise a second call would pass the test at the top again.
    playTalkCoroutine = {};
}

void SoundController::PlayPageTalk(int index) {
    StopTalk();
    // The old narration is stopped before the index is tested, so an index without an entry, such
    // as -1 or 5 in a list of 5, silences the running talk and starts nothing.
    if (index < 0 || static_cast<std::size_t>(index) >= pageSounds.size()) return;
    talkPlaying = true;
    playTalkCoroutine = StartRoutine(PlayTalk(pageSounds[static_cast<std::size_t>(index)].audios));
}

void SoundController::StopPageTalk() {
    StopTalk();
    talkPlaying = false;
}

void SoundController::PlayStatusTalk(pageStatus pageStat, weatherStatus weatherStat) {
    StopTalk();
    talkPlaying = true;
    // A cell of the table that has a clip starts the talk even when the clip itself is
    // missing (sounds not generated): the talk then ends after a frame instead of never.
    const bool noClipCell = pageStat == pageStatus::none ||
                            (pageStat == pageStatus::field && fieldOnlyDust && weatherStat == weatherStatus::sunny);
    // StatusClip returns a single clip, which selects the PlayTalk overload for one clip. For a
    // cell without a clip no routine starts.
    if (!noClipCell) playTalkCoroutine = StartRoutine(PlayTalk(StatusClip(pageStat, weatherStat)));
}

void SoundController::StopStatusTalk() { StopPageTalk(); }

void SoundController::PauseAllClip() {
    // The flag is taken before Pause, while isPlaying still tells whether the player was sounding.
    // ResumeAllClip then wakes only what was sounding, and a silent player stays silent.
    audioPaused = audioPlayer->isPlaying();
    if (audioPaused) audioPlayer->Pause();
    talkPaused = talkPlayer->isPlaying();
    if (talkPaused) talkPlayer->Pause();
}

void SoundController::ResumeAllClip() {
    if (audioPaused) {
        audioPlayer->Resume();
        audioPaused = false;
    }
    if (talkPaused) {
        talkPlayer->Resume();
        talkPaused = false;
    }
}

void SoundController::StopTalk() {
    // Without a recorded routine the player is not touched either.
    if (!playTalkCoroutine) return;
    StopRoutine(playTalkCoroutine);
    talkPlayer->Stop();
}

ClipPtr SoundController::StatusClip(pageStatus pageStat, weatherStatus weatherStat) const {
    // A state other than dust takes the sunny clip. On the field page with fieldOnlyDust set it
    // gets no clip at all.
    const bool dust = weatherStat == weatherStatus::dust;
    switch (pageStat) {
        case pageStatus::airport: return dust ? a_DustStart : a_SunnyStart;
        case pageStatus::park: return dust ? p_DustStart : p_SunnyStart;
        case pageStatus::field:
            if (fieldOnlyDust) return dust ? f_All : nullptr;
            return dust ? f_DustStart : f_SunnyStart;
        case pageStatus::none: return nullptr;
    }
    return nullptr;
}

bool SoundController::TalkHeld() const { return talkPlayer->isPlaying() || talkPaused; }

Routine SoundController::PlaySound(ClipPtr clip, bool loop) {
    // Waiting a frame first ensures that the caller has stored the handle before this routine
    // clears it. If the routine could finish inside StartRoutine, the assignment after it would
    // put a finished routine back and block later effects. Both PlayTalk overloads begin the same
    // way.
    co_await NextFrame();
    audioPlayer->clip = std::move(clip);
    audioPlayer->loop = loop;
    audioPlayer->Play();
    while (audioPlayer->isPlaying() || audioPaused) co_await NextFrame();
    audioPlayer->clip = nullptr;
    playSoundCoroutine = {};
}

Routine SoundController::PlayStart() {
    talkPlayer->loop = false;
    for (std::size_t i = 0; i < startAppSound.size(); ++i) {
        // The index is published before its clip starts: with 3 clips startPhase goes 0, 1, 2 and
        // stays at 2 after the sequence.
        startPhase = static_cast<int>(i);
        talkPlayer->clip = startAppSound[i];
        talkPlayer->Play();
        float elapsed = 0.0f;
        while (TalkHeld()) co_await NextFrame();
        // The gap counts frame time whatever holds the app.
        while (elapsed < waitTime) {
            elapsed += Time().deltaTime;
            co_await NextFrame();
        }
    }
    // The gap follows the last clip too, so with two clips of 4 seconds and a waitTime of 1 the
    // flag falls after about 10 seconds.
    startPlaying = false;
    talkPlayer->clip = nullptr;
    playTalkCoroutine = {};
}

// The list is taken by value: the routine keeps its own copy across frames, and moving clips out
// of it leaves pageSounds intact.
Routine SoundController::PlayTalk(std::vector<ClipPtr> clips) {
    co_await NextFrame();
    for (ClipPtr& clip : clips) {
        // Empty entries are passed over without a pause; a list with no clips ends after the first
        // frame.
        if (!clip) continue;
        talkPlayer->clip = std::move(clip);
        talkPlayer->loop = false;
        talkPlayer->Play();
        while (TalkHeld()) co_await NextFrame();
        talkPlayer->clip = nullptr;
    }
    talkPlaying = false;
    talkPlayer->clip = nullptr;
    playTalkCoroutine = {};
}

Routine SoundController::PlayTalk(ClipPtr clip) {
    co_await NextFrame();
    if (clip) {
        talkPlayer->clip = std::move(clip);
        talkPlayer->loop = false;
        talkPlayer->Play();
        while (TalkHeld()) co_await NextFrame();
    }
    // Reached only when the talk runs to its end. A routine that is stopped leaves talkPlaying to
    // its stopper, as StopPageTalk shows.
    talkPlaying = false;
    talkPlayer->clip = nullptr;
    playTalkCoroutine = {};
}

}  // namespace app
