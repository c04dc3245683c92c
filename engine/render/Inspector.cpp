/*
 * Draws the overlay and carries edits made in it back into the running world. Each draw() builds
 * the whole window anew: the tree sets the selection, then drawSelection() shows that object and
 * applies changes at once. Component fields make a round trip through JSON: a field is written
 * out, a widget picked by the value's kind edits it, and only a changed value is read back through
 * InspectorContext. An error from that reading stays in fieldError_ until the next field edit
 * replaces or clears it. Events must pass through processEvent() for the widgets to respond.
 */
#include "engine/render/Inspector.h"

#include "engine/core/World.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <cstring>
#include <vector>

namespace gw {

namespace {

// Applies an edited field through the same reader data uses, so the inspector cannot put a field
// into a state data could not.
class InspectorContext : public DataContext {
public:
    InspectorContext(World& world) : world_(world) {}
    void error(const std::string& expected) override {
        // Keeps the first error only, since later ones often follow from it; an empty message
        // means the read reported nothing.
        if (message.empty()) message = "expected " + expected;
    }
    void push(const std::string&) override {}
    void pop() override {}
    GameObject* resolveObject(const std::string& reference) override {
        GameObject* o = world_.scene().find(reference);
        // The failed lookup is recorded and null still goes back to the reader, so the message is
        // what tells the user.
        if (!o) error("an object path that exists ('" + reference + "' does not)");
        return o;
    }
    PrefabRef resolvePrefab(const std::string&) override {
        error("no template reference (templates cannot be set from the inspector)");
        return {};
    }
    const TypeRegistry& types() const override { return world_.types(); }
    std::string message;

private:
    World& world_;
};

// Edits a JSON array of exactly n numbers, n being at most 4 to fit the buffer. Another shape
// draws no widget and reports no change, and v is rewritten only after an edit. Four values are
// treated as a colour.
bool editFloats(const char* label, nlohmann::json& v, int n) {
    if (!v.is_array() || int(v.size()) != n) return false;
    float f[4] = {0, 0, 0, 0};
    for (int i = 0; i < n; ++i)
        f[i] = v[std::size_t(i)].get<float>();
    bool changed = false;
    switch (n) {
    case 2:
        changed = ImGui::DragFloat2(label, f, 0.01f);
        break;
    case 3:
        changed = ImGui::DragFloat3(label, f, 0.05f);
        break;
    default:
        changed = ImGui::ColorEdit4(label, f);
        break;
    }
    if (changed)
        for (int i = 0; i < n; ++i)
            v[std::size_t(i)] = f[i];
    return changed;
}

} // namespace

Inspector::Inspector(SDL_Window* window, SDL_GLContext context) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr; // nothing written beside the game
    ImGui::StyleColorsDark();
    // The backends attach to the current ImGui context, so it has to be created first; the
    // destructor takes things down in the reverse order.
    ImGui_ImplSDL2_InitForOpenGL(window, context);
#ifdef __EMSCRIPTEN__
    // The shader header must suit the context: GLSL ES 3.00 for WebGL 2, GLSL 3.30 core on the
    // desktop.
    ImGui_ImplOpenGL3_Init("#version 300 es");
#else
    ImGui_ImplOpenGL3_Init("#version 330 core");
#endif
}

Inspector::~Inspector() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool Inspector::processEvent(const SDL_Event& event) {
    // ImGui is given every event, even those the game will also get; the result only says whether
    // the caller should keep it from the game. Kinds not listed below are never claimed.
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
        return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
        return io.WantCaptureKeyboard;
    default:
        return false;
    }
}

void Inspector::select(GameObject* object) {
    // Null clears the selection. A handle is stored rather than a raw pointer, and each use asks
    // it for the object again.
    selected_ = object ? object->ref() : Ref<GameObject>();
}

void Inspector::drawTree(GameObject& object) {
    const auto& children = object.transform().children();
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (children.empty()) flags |= ImGuiTreeNodeFlags_Leaf;
    if (selected_.get() == &object) flags |= ImGuiTreeNodeFlags_Selected;
    if (!object.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.55f, 0.55f, 0.55f, 1));
    // The object's address serves as the widget id, so siblings with the same name keep separate
    // open states.
    bool open = ImGui::TreeNodeEx(static_cast<void*>(&object), flags, "%s", object.name().c_str());
    if (!object.activeInHierarchy()) ImGui::PopStyleColor();
    // A click on the arrow opens or closes the node without changing the selection.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) select(&object);
    if (open) {
        // Copy: selecting cannot change the hierarchy, but a field edit could.
        std::vector<Transform*> kids = children;
        for (auto* child : kids)
            drawTree(child->gameObject());
        // Needed only when the node reported open; an extra or absent pop would unbalance ImGui's
        // stack.
        ImGui::TreePop();
    }
}

void Inspector::drawSelection(World& world) {
    GameObject* o = selected_.get();
    if (!o) {
        ImGui::TextUnformatted("Select an object in the tree.");
        return;
    }
    ImGui::Text("%s", o->path().c_str());
    bool active = o->activeSelf();
    if (ImGui::Checkbox("active", &active)) o->setActive(active);
    ImGui::SameLine();
    ImGui::Text("tag: %s", o->tag().c_str());
    Transform& t = o->transform();
    Vec3 p = t.localPosition(), e = t.localEulerAngles(), s = t.localScale();
    // Setters run only on an edit, so an untouched rotation is not rewritten from its Euler angles
    // every frame.
    if (ImGui::DragFloat3("position", &p.x, 0.05f)) t.setLocalPosition(p);
    if (ImGui::DragFloat3("rotation", &e.x, 0.5f)) t.setLocalEulerAngles(e);
    if (ImGui::DragFloat3("scale", &s.x, 0.01f)) t.setLocalScale(s);
    // Read after the edits above, so it reflects a change made in this frame.
    Vec3 wp = t.position();
    ImGui::Text("world position %.2f %.2f %.2f", wp.x, wp.y, wp.z);

    for (const auto& comp : o->components()) {
        const TypeInfo* type = comp->typeInfo();
        if (!type) {
            // The dynamic type of the component itself, looked up through a plain reference.
            const Component& c = *comp;
            type = world.types().find(std::type_index(typeid(c)));
        }
        std::string header = type ? type->name : std::string("(unregistered component)");
        // Two components of one type would otherwise share widget ids, as their headers and field
        // labels are the same.
        ImGui::PushID(comp.get());
        if (ImGui::CollapsingHeader(header.c_str(), ImGuiTreeNodeFlags_DefaultOpen) && type) {
            bool enabled = comp->enabled();
            if (ImGui::Checkbox("enabled", &enabled)) comp->setEnabled(enabled);
            // Gives the pointer the field accessors work on. A type without this conversion still
            // shows its header and enabled box, but no fields.
            void* target = type->fromComponent ? type->fromComponent(*comp) : nullptr;
            for (const auto& f : type->fields) {
                if (!target) break;
                nlohmann::json v = f.write(target, world.types());
                bool changed = false;
                const char* label = f.name.c_str();
                // The order of these tests matters: the int case must come before the general
                // number case, which would edit the value as a float. Whatever matches no case is
                // shown as read-only text.
                if (v.is_boolean()) {
                    bool b = v.get<bool>();
                    if ((changed = ImGui::Checkbox(label, &b))) v = b;
                } else if (v.is_number_integer() && f.typeName == std::string("int")) {
                    int i = v.get<int>();
                    if ((changed = ImGui::DragInt(label, &i))) v = i;
                } else if (v.is_number()) {
                    float x = v.get<float>();
                    if ((changed = ImGui::DragFloat(label, &x, 0.01f))) v = x;
                } else if (f.typeName == std::string("vec2")) {
                    changed = editFloats(label, v, 2);
                } else if (f.typeName == std::string("vec3") || f.typeName == std::string("rotation")) {
                    changed = editFloats(label, v, 3);
                } else if (f.typeName == std::string("color")) {
                    changed = editFloats(label, v, 4);
                } else if (v.is_string()) {
                    char buf[256];
                    std::snprintf(buf, sizeof buf, "%s", v.get<std::string>().c_str());
                    // The buffer is refilled from the field each frame, but ImGui keeps its own
                    // text while the box is being edited. The field changes only on Enter, so
                    // half-typed references are not resolved.
                    if (ImGui::InputText(label, buf, sizeof buf, ImGuiInputTextFlags_EnterReturnsTrue)) {
                        v = std::string(buf);
                        changed = true;
                    }
                } else {
                    std::string text = v.dump();
                    // Long values are cut to 117 characters plus three dots, 120 in all.
                    if (text.size() > 120) text = text.substr(0, 117) + "...";
                    ImGui::Text("%s: %s", label, text.c_str());
                }
                if (changed) {
                    InspectorContext ctx(world);
                    f.read(target, v, ctx);
                    // A successful edit clears the message left by an earlier one.
                    fieldError_ = ctx.message.empty() ? "" : f.name + ": " + ctx.message;
                }
            }
        }
        ImGui::PopID();
    }
    if (!fieldError_.empty()) ImGui::TextColored(ImVec4(1, 0.4f, 0.4f, 1), "%s", fieldError_.c_str());
}

void Inspector::draw(World& world, float frameMilliseconds, const RenderStats& stats) {
    // Both backends must start their frame before ImGui::NewFrame(), which uses the display size
    // and input they supply.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    // A running average that keeps the figure readable: 20 ms followed by a 40 ms frame gives 19 +
    // 2 = 21 ms. The first frame seeds it directly.
    frameAverage_ =
        frameAverage_ <= 0 ? frameMilliseconds : frameAverage_ * 0.95f + frameMilliseconds * 0.05f;

    // Applies only when the window first appears; with no settings file, that is once per run, and
    // the user can move it afterwards.
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(420, 560), ImGuiCond_FirstUseEver);
    if (ImGui::Begin("Inspector (F1)")) {
        ImGui::Text("frame %.2f ms (%.0f fps), %d draws, %d culled", frameAverage_,
                    frameAverage_ > 0 ? 1000.0f / frameAverage_ : 0.0f, stats.drawCalls, stats.culled);
        float scale = world.time().timeScale();
        if (ImGui::SliderFloat("time scale", &scale, 0.0f, 4.0f)) world.time().setTimeScale(scale);
        ImGui::Text("time %.2f s, real %.2f s, frame %lld", world.time().time(),
                    world.time().realtimeSinceStartup(), static_cast<long long>(world.time().frameCount()));
        ImGui::Separator();
        if (ImGui::BeginChild("tree", ImVec2(0, 200), true)) {
            std::vector<Transform*> roots = world.scene().roots();
            for (auto* r : roots)
                drawTree(r->gameObject());
        }
        ImGui::EndChild();
        ImGui::Separator();
        // Comes after the tree, so an object clicked there is shown in the same frame.
        drawSelection(world);
    }
    // End(), like EndChild() above, is required even when its Begin returned false for a collapsed
    // or clipped window.
    ImGui::End();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

} // namespace gw
