#include "engine/director/Application.h"

namespace engine {
namespace {
Application* gApplication = nullptr;
}

Application::Application() { gApplication = this; }

Application::~Application() {
    if (gApplication == this) gApplication = nullptr;
}

Application* Application::instance() { return gApplication; }

}  // namespace engine
