#include "app/Frontend.h"

std::unique_ptr<Frontend> MakeWindowFrontend(std::string& error) {
    error = "this build has no window yet; run with --headless";
    return nullptr;
}
