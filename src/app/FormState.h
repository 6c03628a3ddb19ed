#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace plandor {

// What kind of control a component of the window is. The engine only reads and writes the
// state; the Qt window mirrors it into its widgets after every engine call.
enum class ComponentKind { Field, Label, Panel, SpinBox, CheckBox, RadioButton, ComboBox, TabControl };

inline constexpr uint32_t kTextBlack = 0xFF000000;

struct Component {
    ComponentKind kind = ComponentKind::Field;
    std::string text;             // fields and labels
    uint32_t color = kTextBlack;  // text colour, ARGB
    bool visible = true;
    bool enabled = true;
    bool checked = false;  // check boxes and radio buttons
    double value = 0;      // spin boxes; item index of combo boxes and tab controls (-1: none)
    int tag = 0;           // field tags that route edits; radio-button tags
};

// A control and its state at start-up.
struct ComponentDecl {
    std::string name{};
    ComponentKind kind = ComponentKind::Field;
    std::string text{};
    int tag = 0;
    bool checked = false;
    double value = 0;
    bool visible = true;
};

// The presentation model of the main window and the settings window: every control the engine
// touches, by the window's own component name. Asking for a name that was never declared is a
// programming error and throws std::out_of_range, so a mistyped name cannot pass silently.
class TFormState {
  public:
    TFormState();
    explicit TFormState(const std::vector<ComponentDecl>& components);

    Component& operator[](std::string_view name);
    const Component& operator[](std::string_view name) const;
    bool Has(std::string_view name) const;
    const std::map<std::string, Component, std::less<>>& All() const { return FComponents; }

    // Status line with its one-shot keep flag: ClearStatus leaves the text once when the flag
    // is set (and clears the flag), so a report made just before a recalculation stays visible.
    const std::string& Status() const { return FStatus; }
    void SetStatus(std::string text, bool keep = false);
    void ClearStatus();
    bool KeepStatus() const { return FKeepStatus; }

    bool Ready = false;             // set at the window's first activation
    bool ChangeSuppressed = false;  // edits made by the system itself are ignored while set

  private:
    std::map<std::string, Component, std::less<>> FComponents;
    std::string FStatus;
    bool FKeepStatus = false;
};

// The controls of the main window and the settings window.
const std::vector<ComponentDecl>& FormComponents();

// The length fields of the four input pages and the material-thickness field: each has a unit label,
// named by UnitLabelName, that shows the short label of the unit system.
const std::vector<std::string_view>& LengthFieldNames();
std::string UnitLabelName(std::string_view fieldName);

}  // namespace plandor
