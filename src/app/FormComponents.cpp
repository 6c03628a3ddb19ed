#include "app/FormState.h"

namespace plandor {

namespace {
using K = ComponentKind;

// A field carrying the tag that routes its edits (0: read only when a calculation needs it).
ComponentDecl Field(const char* name, int tag = 0) {
    return {name, K::Field, "", tag};
}
ComponentDecl Label(const char* name, const char* text = "") {
    return {name, K::Label, text};
}
// Result panels stay hidden until a calculation fills them.
ComponentDecl Panel(const char* name) {
    return {.name = name, .kind = K::Panel, .visible = false};
}
}  // namespace

const std::vector<std::string_view>& LengthFieldNames() {
    static const std::vector<std::string_view> names = {
        "ConeTopDiameter",    "ConeBottomDiameter", "ConeHeight",        "ConeTopXShift",  "TopEllipseWidth",
        "BottomEllipseWidth", "SideLength",         "SquareTopDiameter", "SquareWidth",    "SquareLength",
        "SquareHeight",       "SquareTopXShift",    "SquareTopYShift",   "SpiralODEdit",   "SpiralIDEdit",
        "SpiralPitchEdit",    "BigPipeDiaEdit",     "SmallPipeDiaEdit",  "PipeOffsetEdit", "ThicknessEdit",
        "SpiralLengthEdit",
    };
    return names;
}

const std::vector<ComponentDecl>& FormComponents() {
    static const std::vector<ComponentDecl> components = [] {
        std::vector<ComponentDecl> c = {
            // Main window, left side: layout selector and the input pages.
            {.name = "LayoutComboBox",
             .kind = K::ComboBox,
             .value = -1},  // no layout type until settings load
            {.name = "DimTabControl", .kind = K::TabControl, .value = 0},

            // Cone page.
            Field("ConeTopDiameter", 2),
            Field("ConeBottomDiameter", 4),
            Field("ConeHeight", 1),
            Field("ConeTopXShift", 18),
            Field("ConeTopAngle", 3),
            Field("BottomAngle", 5),
            Field("TopEllipseWidth", 7),
            Field("BottomEllipseWidth", 8),
            Field("SideLength", 9),
            Field("SideAngle", 10),

            // Square-to-round page.
            Field("SquareTopDiameter", 2),
            Field("SquareWidth", 16),
            Field("SquareLength", 17),
            Field("SquareHeight", 1),
            Field("SquareTopXShift", 18),
            Field("SquareTopYShift", 19),
            Field("SquareTopAngle", 20),
            Label("NumberOfBendsLabel", "4"),
            {.name = "HalfPatternCheckBox", .kind = K::CheckBox, .text = "Half Pattern"},

            // Spiral and pipe pages.
            Field("SpiralODEdit"),
            Field("SpiralIDEdit"),
            Field("SpiralPitchEdit"),
            Field("SpiralLengthEdit"),  // optional: a conveyor's length, for its count of flights
            Field("BigPipeDiaEdit"),
            Field("SmallPipeDiaEdit"),
            Field("PipeOffsetEdit"),
            Field("PipeAngleEdit"),  // optional: the branch's angle to the main pipe; empty is 90

            // Right side: display pages.
            {.name = "DisplayTabControl", .kind = K::TabControl, .value = 0},  // "Dimensions" page

            // Result panel of the cone, cylinder, square-to-round and spiral results.
            Panel("RegularDataDisplay"),
            Label("RegularDataTitle", "Regular Cone Dimensions"),
            Label("LargeRadiusCaption", "Large Radius:"),
            Label("LargeRadius"),
            Label("SmallRadiusCaption", "Small Radius:"),
            Label("SmallRadius"),
            Label("AngleACaption", "Angle A:"),
            Label("AngleA"),
            Label("WidthXCaption", "Width X:"),
            Label("WidthX"),
            Label("HeightYCaption", "Height Y:"),
            Label("HeightY"),
            Label("InnerCordCaption", "Inner Cord:"),
            Label("InnerCord"),
            Label("OuterCordCaption", "Outer Cord:"),
            Label("OuterCord"),
            {.name = "ConveyorLabel", .kind = K::Label, .visible = false},  // a flight's conveyor
            // A pipe branch's elements, shown by the pipe layout alone.
            {.name = "ShortestElementCaption", .kind = K::Label, .text = "Shortest Element:", .visible = false},
            {.name = "ShortestElement", .kind = K::Label, .visible = false},
            {.name = "LongestElementCaption", .kind = K::Label, .text = "Longest Element:", .visible = false},
            {.name = "LongestElement", .kind = K::Label, .visible = false},
            Label("SegmentAngleCaption", "Segment Angle:"),
            Field("SegmentAngleEdit"),
            Label("OverlapCaption", "Overlap:"),
            Field("Overlap", 15),

            // Bends panel.
            Panel("BendDisplay"),
            {.name = "BendConeSpinBox", .kind = K::SpinBox, .value = 0},
            Label("BendAngleLabel"),

            // Seam panel.
            Panel("SeamDisplay"),
            Label("SeamCaption", "Seam Angle:"),
            {.name = "SeamSpinBox", .kind = K::SpinBox, .value = 0},
            Label("BoundingBoxLabel"),

            // Side-cut panel.
            Panel("SideCutDisplay"),
            Field("TopCutWidthEdit"),
            Field("BottomCutWidthEdit"),
            Field("TopArcLengthEdit"),
            Field("BottomArcLengthEdit"),

            // Thickness panel.
            Panel("ThicknessDisplay"),
            Field("ThicknessEdit"),
            Label("DimensionsFromCaption", "Dimensions From:"),
            {.name = "OutsideRadio", .kind = K::RadioButton, .text = "Outside", .tag = 1},
            {.name = "MiddleRadio", .kind = K::RadioButton, .text = "Middle", .tag = 0, .checked = true},
            {.name = "InsideRadio", .kind = K::RadioButton, .text = "Inside", .tag = 2},
            Label("WeightLabel", "---"),

            // Sheet page.
            Panel("SheetDataDisplay"),
            Field("SheetWidth", 13),
            Field("SheetHeight", 14),
            Field("XClearenceEdit", 11),
            Field("YClearenceEdit", 12),
            Label("SheetLabel"),

            // Settings window.
            Label("Label1", "Printing at 1:1 scale requires a Unit System"),
            Label("Label32", "Units:"),
            {.name = "UnitsComboBox", .kind = K::ComboBox, .value = 0},  // "Inches"
            Label("Label2", "PDF Page Size:"),
            {.name = "PDFCombo", .kind = K::ComboBox, .value = 0},  // "Letter"
            Label("Label6", "Line Thickness:"),
            {.name = "LineThin", .kind = K::RadioButton, .text = "Thin"},
            {.name = "LineMedium", .kind = K::RadioButton, .text = "Medium", .checked = true},
            {.name = "LineThick", .kind = K::RadioButton, .text = "Thick"},
            Label("Label5", "Orientation:"),
            {.name = "PortraitRadio", .kind = K::RadioButton, .text = "Portrait", .checked = true},
            {.name = "LandscapeRadio", .kind = K::RadioButton, .text = "Landscape"},
            {.name = "LoadLastFileCheckBox", .kind = K::CheckBox, .text = "Load Last File on Startup"},
            {.name = "ConeBendLinesCheckBox", .kind = K::CheckBox, .text = "Show Cone Bend Lines"},
            {.name = "SeamLineCheckBox", .kind = K::CheckBox, .text = "Show Cone Seam Line"},
            {.name = "SideCutsCheckBox", .kind = K::CheckBox, .text = "Show Cone Side Cuts"},
            {.name = "ThicknessCheckBox", .kind = K::CheckBox, .text = "Use Thickness"},
            Label("MaterialCaption", "Material:"),
            {.name = "FieldReadNote", .kind = K::Label, .visible = false},  // not shown: FieldReaders.h
            // The material of the weight: a preset's index, or -1 with the name in use as text.
            {.name = "MaterialComboBox", .kind = K::ComboBox, .text = "Steel", .value = -1},
            Label("Label7", "-"),
            Label("Label3", "User Data Path:"),
            Label("Label4"),
        };
        // The unit label written after every length field ("in", "cm" or "mm").
        for (auto name : LengthFieldNames()) c.push_back({UnitLabelName(name), K::Label, "in"});
        return c;
    }();
    return components;
}

std::string UnitLabelName(std::string_view fieldName) {
    return std::string(fieldName) + "Unit";
}

}  // namespace plandor
