#pragma once

#include "tests/scenes/sausage/SausageTestSupport.h"

namespace gardentest {

using sausagetest::open;
using sausagetest::StandIn;
using sausagetest::standInFor;

}  // namespace gardentest
