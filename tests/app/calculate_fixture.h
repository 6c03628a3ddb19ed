#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppState.h"
#include "app/Calculate.h"
#include "app/ConeDrawing.h"
#include "app/Messenger.h"
#include "app/Surfaces.h"
#include "core/pattern/DimensionListing.h"

namespace plandor::testing {

// An application state with a recording messenger and both surfaces, ready to calculate.
struct CalcBench {
    RecordingMessenger messages;
    TAppState state{messages};
    TSurfaces surfaces;

    explicit CalcBench(TNumberFormat format = {}) : state(messages, std::move(format)) {
        state.Form.Ready = true;
    }

    CalcBench& Set(const char* field, std::string text) {
        state.Form[field].text = std::move(text);
        return *this;
    }
    CalcBench& Check(const char* box, bool on = true) {
        state.Form[box].checked = on;
        return *this;
    }
    CalcResult Calc(bool quiet = false) { return Calculate(state, surfaces, quiet); }

    // The current record developed as a modified cone (or, with `cut`, as a cut cylinder) at the
    // state's division count with the window's decorations; a pattern is drawn into the flat
    // surface and its figures kept in the record, as the window does.
    TConeDevelopment Develop(bool cut = false, TDimensionListing* listing = nullptr) {
        const TConeDecorations d = ConeDecorationsOf(state, state.Cone, cut);
        TConeDevelopment out =
            cut ? DevelopCutCylinder(state.Cone, d, state.CircleDivisions, state.Units, listing)
                : DevelopModifiedCone(state.Cone, d,
                                      {.divisions = state.CircleDivisions, .units = state.Units}, listing);
        if (out) {
            state.Cone = out.cone;
            DrawPattern(surfaces.CadDraw1, out.pattern);
        }
        return out;
    }

    const std::string& Text(const char* name) const { return state.Form[name].text; }
    std::vector<std::string> Bodies() const {
        std::vector<std::string> out;
        for (const auto& m : messages.messages) out.push_back(m.title);
        return out;
    }

    // Live elements of a surface, optionally only those of one type, layer and colour.
    static std::vector<TElement> Live(const TCadDraw& draw, int type = 0, int layer = -1,
                                      uint32_t color = 0) {
        std::vector<TElement> out;
        for (const TElement& e : draw.Elements().Items()) {
            if (e.Deleted()) continue;
            if (type && e.Etype() != type) continue;
            if (layer >= 0 && e.Layer() != layer) continue;
            if (color && e.LineColor() != color) continue;
            out.push_back(e);
        }
        return out;
    }
    std::vector<TElement> Flat(int type = 0, int layer = -1, uint32_t color = 0) const {
        return Live(surfaces.CadDraw1, type, layer, color);
    }
    std::vector<TElement> Sheet(int type = 0, int layer = -1, uint32_t color = 0) const {
        return Live(surfaces.CadDraw2, type, layer, color);
    }
};

}  // namespace plandor::testing
