// The program's own two commands, answered before any plugin.
//
// `платформа` answers the name of this build's platform ("linux" here, "windows" on a Windows
// build); its arguments are ignored. `печать_окна` asks the calling window's web view to print its
// page (the system print dialog opens; the page's print styles decide what prints) and answers
// null as soon as the request is handed over, without waiting for the dialog; when the hand-over
// fails it rejects with "не удалось открыть печать: {e}. Сохраните файл и напечатайте из него".
//
// Decisions:
// - Names are matched as exact UTF-8 byte strings, length first: no prefix match, no case
//   folding. A name that is one byte off or a prefix ("печать") is not ours and is passed on.
// - The handler captures no state; one function serves every call.
#pragma once

#include <string>
#include <string_view>

#include "call.hpp"
#include "host.hpp"
#include "responder.hpp"

namespace zarn {

inline constexpr std::string_view kCommandPlatform = "платформа";    // 18 bytes
inline constexpr std::string_view kCommandPrint = "печать_окна";     // 21 bytes
inline constexpr std::string_view kPrintArgumentWindow = "окно";      // 8 bytes

std::string print_failure_text(std::string_view error);

// Answers a host command and returns true, or returns false without touching the responder.
bool обработчик_команд(const Call& call, HostWindow& window, Responder& responder,
                       std::string_view platform_name);

}  // namespace zarn
