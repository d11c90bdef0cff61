// One-shot call answers (see responder.hpp for the decisions).
#include "responder.hpp"

#include "boundary.hpp"
#include "call.hpp"

namespace zarn {

Responder::Responder(Sink sink) : state_(std::make_unique<State>()) { state_->sink = std::move(sink); }

Responder::~Responder() {
  // A destructor must not throw: a sink that fails here (no memory to post the answer) is logged.
  at_c_boundary("ответе на вызов", [this] {
    if (state_ && claim()) state_->sink(encode_rejected(kUnansweredText));
  });
}

bool Responder::claim() {
  bool expected = false;
  return state_->answered.compare_exchange_strong(expected, true);
}

bool Responder::answered() const { return !state_ || state_->answered.load(); }

void Responder::resolve(const nlohmann::json& value) {
  if (state_ && claim()) state_->sink(encode_resolved(value));
}

void Responder::reject(std::string_view text) {
  if (state_ && claim()) state_->sink(encode_rejected(text));
}

}  // namespace zarn
