/*
 * Sorts the joined command line into a mode by its first two characters and its last four, and
 * cuts out the preview's handle text. Because the arguments are joined first, a path split at a
 * space ("my", "file.vtm") is whole again when it is classified.
 */
#include "startup/CommandLine.h"

#include <cctype>

#include "engine/RunFlags.h"

namespace vortisma {

namespace {

std::string Upper(std::string_view s) {
  std::string out(s);
  // toupper is defined for unsigned char values and EOF, so a negative char must be converted
  // first.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string JoinArguments(const std::vector<std::string>& args) {
  std::string cmd;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0) cmd += ' ';
    cmd += args[i];
  }
  return cmd;
}

CommandKind ClassifyCommandLine(std::string_view cmd) {
  const bool templatePath = cmd.size() >= 4 && Upper(cmd.substr(cmd.size() - 4)) == ".VTM";
  // An absolute path such as /srv/themes/a.vtm starts like a switch; a switch is followed by
  // nothing, a space or a colon.
  if (templatePath && cmd.size() > 2 && cmd[0] == '/' && cmd[2] != ' ' && cmd[2] != ':' &&
      cmd[2] != '\t') {
    return CommandKind::ImportTemplate;
  }
  // substr shortens itself to what is there, so an empty or one-character line matches no switch
  // and ends as Animation.
  const std::string head = Upper(cmd.substr(0, 2));
  if (head == "/P") return CommandKind::Preview;
  if (head == "/S") return CommandKind::Saver;
  if (head == "/C") return CommandKind::Configure;
  if (head == "/A") return CommandKind::Password;
  if (templatePath) return CommandKind::ImportTemplate;
  return CommandKind::Animation;
}

std::string PreviewWindowIdText(const std::string& cmd) {
  // Drops three characters whatever the third is: "/P:77" gives "77", and "/P" alone gives an
  // empty text.
  return cmd.size() > 3 ? cmd.substr(3) : std::string();
}

int16_t InstalledRunMode(std::string_view programDir, std::string_view windowsDir,
                         std::string_view systemDir) {
  const bool installed = (!windowsDir.empty() && programDir == windowsDir) ||
                         (!systemDir.empty() && programDir == systemDir);
  return installed ? RunModeInstalled : RunModeNormal;
}

}  // namespace vortisma
