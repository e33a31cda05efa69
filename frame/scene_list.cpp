#include "frame/app.hpp"

namespace korvella {

void defineScenes(App& app) {
    (void)app;
}

} // namespace korvella
