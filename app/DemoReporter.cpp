#include "app/DemoReporter.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"

ENG_COMPONENT(DemoReporter);
ENG_OPERATION(DemoReporter, OnButton);
ENG_OPERATION(DemoReporter, OnSlider);

void DemoReporter::fields(eng::FieldVisitor& v) {
  v("walker", walker);
  v("label", label);
  v("walkBlend", walkBlend);
  v("reportEvery", reportEvery);
}

void DemoReporter::onWake() {
  eng::log::infof("demo: woke in scene \"{}\" with {} objects", scene().name(), scene().objectCount());
}

void DemoReporter::onFirstFrame() {
  eng::log::info("demo: first frame");
  nextReport_ = eng::time().now() + reportEvery;
}

void DemoReporter::onFrame() {
  if (walker) walker->setFloat("Vertical", walkBlend);
  if (eng::time().now() + eng::kTimeEpsilon < nextReport_) return;
  nextReport_ += reportEvery;
  const eng::Vec3 p = walker ? walker->transform().position() : eng::Vec3(0);
  eng::log::infof("demo: t = {:.2f} s, frame {}, figure at ({:.2f}, {:.2f}, {:.2f})", eng::time().now(),
                  eng::time().frame(), p.x, p.y, p.z);
}

void DemoReporter::OnButton() {
  ++presses_;
  eng::log::infof("demo: button pressed ({})", presses_);
  if (label) label->text = "Pressed " + std::to_string(presses_) + (presses_ == 1 ? " time" : " times");
}

void DemoReporter::OnSlider(float value) {
  if (label) label->text = "Slider " + std::to_string(static_cast<int>(value * 100 + 0.5f)) + "%";
}
