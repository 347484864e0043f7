#pragma once

#include <string>
#include <vector>

#include "platform/Texts.h"

namespace morvane {

// One command of a dialog script: its command character and its argument.
struct ScriptToken {
  char command = 0;
  std::string argument;
  // A print of an inserted name or address rather than of the panel's own
  // text: it may be longer than the panel holds.
  bool inserted = false;
  bool operator==(const ScriptToken& o) const {
    return command == o.command && argument == o.argument;
  }
};

// The dialog scripts and their tokens. An inserted name or address is text to
// print, whatever characters it holds.
namespace DialogScript {

// Splits stored script text into tokens at each ":".
std::vector<ScriptToken> Tokenize(const std::string& stored);
// The script of a panel, its texts in the language of texts; empty for a
// state without a panel. failure (a FailureReason value) adds its reason to
// the failed connection's panel.
std::vector<ScriptToken> For(const Texts& texts, int dlgState, const std::string& peerName,
                             const std::string& peerAddress, const std::string& myAddress,
                             int failure = 0);
// Why a connection failed, in the panel's words; empty when not known.
std::string ReasonText(const Texts& texts, int failure);

}  // namespace DialogScript
}  // namespace morvane
