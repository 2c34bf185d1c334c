#include "render/scene.h"

namespace vornalis {

Scene::Scene() : field_(std::make_unique<FieldLineComputation>()), renderer_(view_, *field_) {}

void Scene::SetUp(const SceneSettings& settings) {
  view_.AllocateMatrixStore();
  view_.SetUpView(settings.View, settings.ClientWidth, settings.ClientHeight);
  renderer_.SetImageSize(settings.ImageWidth, settings.ImageHeight);
  renderer_.SetStereoMode(settings.Mode);
}

}  // namespace vornalis
