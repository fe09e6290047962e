#pragma once

#include "base/Fatal.h"

#include <string>

namespace ballistics {

// The fatal error as the dialogue reports it ("Error 11 at pgm-ctr: 422") and what it means.
std::string faultInWords(const FatalError& error);

}  // namespace ballistics
