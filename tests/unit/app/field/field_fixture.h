#pragma once
// The app with the field page open, its slider switched off so that tests write the
// slider's value themselves.

#include "app/scenes/field/field_scene.h"
#include "app/scenes/field/plant_controller.h"
#include "app/ui/change_status_slider.h"
#include "tests/unit/app/app_fixture.h"

namespace app::testing {

class FieldFixture : public AppFixture {
public:
    // Opens the field; the set-up has run, the first per-frame step has not.
    void OpenField() {
        Frames(1);
        controller->page = pageStatus::field;
        Frames(1);
        DisableSlider();
        field = controller->pageCell->GetBehaviour<FieldScene>();
        slider = controller->changingCell->GetBehaviour<ChangeStatusSlider>();
    }
    void Slide(float value) { slider->sliderVal = value; }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    PlantController& Plant(std::size_t i) { return *field->controllers[i]; }

    FieldScene* field = nullptr;
    ChangeStatusSlider* slider = nullptr;
};

}  // namespace app::testing
