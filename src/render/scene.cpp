/*
 * Joins the field lines, the view and the renderer, then applies a picture's settings. The
 * renderer is built from the other two members, so they must stay declared before it.
 */
#include "render/scene.h"

namespace vornalis {

Scene::Scene()
    : field_(std::make_unique<FieldLineComputation>()), renderer_(view_.Projection(), *field_) {}

void Scene::SetUp(const SceneSettings& settings) {
  renderer_.SetImageSize(settings.ImageWidth, settings.ImageHeight);
  view_.AllocateMatrixStore();
  view_.SetUpView(settings.View, settings.ImageWidth, settings.ImageHeight);
  renderer_.SetStereoMode(settings.Mode);
  renderer_.SetLineWidth(settings.LineWidth);
  renderer_.SetMarks(settings.Marks);
}

}  // namespace vornalis
