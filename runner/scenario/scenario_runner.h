#pragma once
// Runs a parsed scenario script on the headless app: commands between frames, in order,
// printing one JSON line per `get`, failed `expect` and `log` line. The app's scene is
// built at the first command that is not `settings` or `tracker manual`, so its start-up
// sees what those set; the tracker reports its start after the first frame unless the
// script said `tracker manual`.
//
//   ScenarioRunner runner(app, content::BuildMainScene, std::cout);
//   RunOutcome outcome = runner.Run(commands);   // 0 all held, 1 an expect failed, 2 stopped

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "runner/headless/headless_config.h"
#include "runner/scenario/command.h"
#include "runner/scenario/resolver.h"
#include "runner/scenario/ui_driver.h"

namespace engine {
class SimulatedTracker;
}

namespace runner {

class HeadlessApp;

// Frame times are single precision; sums that should reach a whole number of seconds may
// fall short by less than this.
inline constexpr double kFrameTimeSlack = 1e-6;

struct RunOutcome {
    int status = 0;      // 0 every expectation held, 1 one failed, 2 the script stopped
    int line = 0;        // where it stopped (status 2)
    std::string reason;  // why it stopped (status 2)
};

class ScenarioRunner {
public:
    ScenarioRunner(HeadlessApp& app, SceneBuilder builder, std::ostream& out);

    RunOutcome Run(const std::vector<Command>& commands);

    // One command; empty on success, else why the script must stop.
    std::string Execute(const Command& command);


private:
    // Runs frames until their stepped frame times add up to at least `seconds`.
    void RunFor(double seconds);
    Result<Value> Evaluate(const Operand& operand) const;
    Result<bool> Check(const Condition& condition, Value& actual) const;
    void Print(const std::string& line);

    std::string Run(const SettingsCommand& c);
    std::string Run(const TrackerCommand& c);
    std::string Run(const DtCommand& c);
    std::string Run(const FramesCommand& c);
    std::string Run(const SecondsCommand& c);
    std::string Run(const UntilCommand& c);
    std::string Run(const PointerCommand& c);
    std::string Run(const DragCommand& c);
    std::string Run(const TargetCommand& c);
    std::string Run(const GestureCommand& c);
    std::string Run(const KeyCommand& c);
    std::string Run(const CallCommand& c);
    std::string Run(const SetCommand& c);
    std::string Run(const GetCommand& c);
    std::string Run(const ExpectCommand& c);
    std::string Run(const LogCommand& c);
    std::string Run(const ScreenshotCommand& c);
    std::string Run(const CameraCommand& c);
    // The simulated tracker, or null after `problem` says why a command needs it.
    engine::SimulatedTracker* SimulatedTrackerFor(std::string_view command, std::string& problem);

    HeadlessApp& app_;
    SceneBuilder builder_;
    std::ostream& out_;
    Resolver resolver_;
    UiDriver ui_;
    int line_ = 0;
    bool expectFailed_ = false;
    std::size_t logCursor_ = 0;
};

}  // namespace runner
