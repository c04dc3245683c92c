#pragma once
// The reach of a nozzle pit (a form the mixer's bucket fills). The bucket's sensor over it makes the
// pit the one the pour fills (its concrete shown, so it takes the job) and shows its pour button; the
// bucket swung away before the pour takes the button back, so the pour only ever runs into the form
// under the bucket. A form `after` another is reached only once that one is full, so a level's forms
// are filled in their order. A full form's reach switches itself off.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class FillConcreteWithNozzle;

class NozzleForm : public Component {
public:
    /// The form's concrete surface, with its FillConcreteWithNozzle; hidden until first reached.
    Ref<GameObject> concrete;
    /// The mixer panel's pour button for this form.
    Ref<GameObject> pourButton;
    /// The concrete surface of the form filled before this one; empty for the first.
    Ref<GameObject> after;

    /// The bucket is over the form and the form may be filled now.
    bool reached() const { return reached_; }

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void update() override;
    static void reflect(TypeBuilder<NozzleForm>& t);

private:
    static FillConcreteWithNozzle* pitOf(const Ref<GameObject>& o);
    bool turnCome() const;
    void showButton(bool on) const;

    int inside_ = 0;
    bool reached_ = false;
};

} // namespace gw
