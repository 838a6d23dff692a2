#include "cli_args.h"

#include "calibration_schedule.h"
#include "empty_room_calibration.h"

#include <CLI/CLI.hpp>

#include <algorithm>

namespace {

constexpr int64_t kMaxWireValue = 4294967295; // a parameter's value on the wire is 32 bits
constexpr int kMaxGateIndex = 0xFFFE;         // 0xFFFF means every gate

// A gate index, or "all".
CLI::Validator GateValidator() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            int64_t index = 0;
            if (text == "all" ||
                (CLI::detail::lexical_cast(text, index) && index >= 0 && index <= kMaxGateIndex))
                return {};
            return "takes a gate index (0.." + std::to_string(kMaxGateIndex) + ") or 'all', not '" + text +
                   "'";
        },
        "GATE|all");
}

// The one line a wrong use gets: CLI11's reasons may span lines.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

int WrongUse(std::FILE* err, const std::string& reason, const std::string& command) {
    std::fprintf(err, "radar-cli: %s\n", OneLine(reason).c_str());
    if (command.empty())
        std::fprintf(err, "Try 'radar-cli --help' for more information.\n");
    else
        std::fprintf(err, "Try 'radar-cli --help' or 'radar-cli %s --help' for more information.\n",
                     command.c_str());
    return kExitUsage;
}

} // namespace

std::optional<int> ParseCliArguments(int argc, const char* const* argv, CliOptions& o, std::FILE* out,
                                     std::FILE* err) {
    CLI::App app("Reads and writes the radar module's parameters and streams its reports from a serial "
                 "device, through the same device library as the Windows program.",
                 "radar-cli");
    app.footer("PORT is the serial device, such as /dev/ttyUSB0; 'radar-cli list' shows those present.\n"
               "Ctrl-C ends any command cleanly: nothing is written that was not confirmed, the module's\n"
               "kind of reports is left as it was, a capture file is closed whole.\n"
               "\n"
               "Exit status: 0 success, 1 the module refused or did not answer (or the link was lost),\n"
               "2 wrong use, 3 the port cannot be opened, 130 interrupted.");
    app.set_help_flag("-h,--help", "Print this help and exit");
    // Options of the whole tool may also come after the command: radar-cli read --port X.
    app.fallthrough();
    app.require_subcommand(1);

    std::string portOption, portArgument;
    app.add_option("PORT", portArgument, "The serial device (or give it with --port)");
    app.add_option("--port", portOption, "The serial device")->type_name("PORT");
    app.add_option("--baud", o.baud, "The module's rate")
        ->check(CLI::Range(1, 4000000))
        ->capture_default_str()
        ->type_name("N");

    app.add_subcommand("list", "Print the serial ports present, one a line (no PORT needed)");
    app.add_subcommand("version", "Print the module's firmware version");

    CLI::App* read = app.add_subcommand("read", "Print gates, farthest gates, off time and sensitivities");
    read->add_flag("--json", o.json, "As one JSON object (what apply reads)");

    CLI::App* write = app.add_subcommand(
        "write", "Set the farthest moving and motionless gate (indexes) and the seconds without anyone "
                 "before 'no one' is reported");
    int64_t movingMax = 0, motionlessMax = 0, offTime = 0;
    const CLI::Range wire(int64_t{0}, kMaxWireValue);
    write->add_option("--moving-max", movingMax, "Farthest moving gate")
        ->required()
        ->check(wire)
        ->type_name("G");
    write->add_option("--motionless-max", motionlessMax, "Farthest motionless gate")
        ->required()
        ->check(wire)
        ->type_name("G");
    write->add_option("--off-time", offTime, "Seconds")->required()->check(wire)->type_name("S");

    CLI::App* sens = app.add_subcommand("sens", "Set one gate's (or every gate's) sensitivities (0..100)");
    std::string gate;
    int64_t moving = 0, motionless = 0;
    sens->add_option("--gate", gate, "The gate's index, or all")->required()->check(GateValidator());
    sens->add_option("--moving", moving, "Moving sensitivity")->required()->check(wire)->type_name("M");
    sens->add_option("--motionless", motionless, "Motionless sensitivity")
        ->required()
        ->check(wire)
        ->type_name("S");

    CLI::App* stream = app.add_subcommand(
        "stream", "Switch reporting on and print each report as it arrives, for N seconds or until Ctrl-C");
    int streamSeconds = 0;
    std::string streamCapture;
    stream->add_flag("--engineering", o.engineering, "Engineering reports (each gate's energies)");
    stream->add_option("--seconds", streamSeconds, "Seconds to stream (0: until Ctrl-C)")
        ->check(CLI::Range(0, kMaxStreamSeconds))
        ->type_name("N");
    stream->add_option("--capture", streamCapture, "File that receives the raw bytes")->type_name("FILE");

    CLI::App* apply =
        app.add_subcommand("apply", "Write the parameters of FILE (as read --json prints them) to a module "
                                    "with as many gates");
    apply->add_option("FILE", o.file, "The parameters")->required();

    CLI::App* calibrate = app.add_subcommand(
        "calibrate", "Record N seconds of engineering reports in an empty room and propose every gate's "
                     "thresholds: the 99th percentile of its energies plus M, at most 100. The module's kind "
                     "of reports is left as it was");
    int calibrationSeconds = kCalibrationDefaultSeconds;
    o.margin = kCalibrationDefaultMargin;
    std::string calibrationCapture;
    calibrate->add_option("--seconds", calibrationSeconds, "Seconds to record")
        ->check(CLI::Range(1, kMaxCalibrationSeconds))
        ->capture_default_str()
        ->type_name("N");
    calibrate->add_option("--margin", o.margin, "Added to each percentile")
        ->check(CLI::Range(0, 100))
        ->capture_default_str()
        ->type_name("M");
    calibrate->add_flag("--json", o.json, "The proposal as one JSON object");
    calibrate->add_flag("--write", o.write, "Send the proposed thresholds to the module");
    calibrate->add_option("--capture", calibrationCapture, "File that receives the raw bytes")
        ->type_name("FILE");

    CLI::App* watch = app.add_subcommand(
        "watch", "Switch engineering reports on and print every detection as it happens (someone appears, "
                 "the kind changes, no one again) with the gates over their thresholds, for N seconds or "
                 "until Ctrl-C; then the advice for an empty room. The module's kind of reports is left as "
                 "it was");
    int watchSeconds = 0;
    std::string watchCapture;
    watch->add_option("--seconds", watchSeconds, "Seconds to watch (0: until Ctrl-C)")
        ->check(CLI::Range(0, kMaxStreamSeconds))
        ->type_name("N");
    watch->add_option("--capture", watchCapture, "File that receives the raw bytes")->type_name("FILE");
    watch->add_flag("--json", o.json, "Each event, and the advice, as a JSON object on one line");
    watch->add_option("--advice", o.file, "File that receives the advised parameters (what apply reads)")
        ->type_name("FILE");

    auto current = [&] {
        const std::vector<CLI::App*> chosen = app.get_subcommands();
        return chosen.empty() ? std::string() : chosen.front()->get_name();
    };
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(app.help().c_str(), out);
        return kExitOk;
    } catch (const CLI::RequiredError& e) {
        if (current().empty()) {
            // A word where the command belongs, taken for the port or left over.
            const std::vector<std::string> left = app.remaining();
            const std::string word = !left.empty() ? left.front() : !portOption.empty() ? portArgument : "";
            return WrongUse(err,
                            word.empty()
                                ? "no command given (list, version, read, write, sens, stream, apply, "
                                  "calibrate or watch)"
                                : "unknown command " + word,
                            "");
        }
        return WrongUse(err, e.what(), current());
    } catch (const CLI::ParseError& e) {
        return WrongUse(err, e.what(), current());
    }

    o.command = current();
    if (!portOption.empty() && !portArgument.empty())
        return WrongUse(err, "the port is given twice: " + portArgument + " and --port " + portOption, "");
    o.port = portOption.empty() ? portArgument : portOption;
    if (o.port.empty() && o.command != "list")
        return WrongUse(err, "no port given: radar-cli PORT " + o.command + " ..., or --port PORT",
                        o.command);
    o.movingMax = uint32_t(movingMax);
    o.motionlessMax = uint32_t(motionlessMax);
    o.offTime = uint32_t(offTime);
    int64_t index = -1;
    if (gate != "all" && !gate.empty())
        CLI::detail::lexical_cast(gate, index);
    o.gate = int(index);
    o.moving = uint32_t(moving);
    o.motionless = uint32_t(motionless);
    o.seconds = o.command == "calibrate" ? calibrationSeconds
                : o.command == "watch"   ? watchSeconds
                                         : streamSeconds;
    o.capture = o.command == "calibrate" ? calibrationCapture
                : o.command == "watch"   ? watchCapture
                                         : streamCapture;
    return std::nullopt;
}
