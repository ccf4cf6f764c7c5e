/*
 * Fills one zeroed record with the default display settings. Auxiliary lines and channels take
 * their colours by index from the same table, so line i and channel i start in the same colour,
 * and the lines and extra scales start with Enable at 0.
 */
#include "view_def/view_def.h"

_tagViewDef DefaultViewDef() {
    // CircleGraphChnl is not assigned below: its zeros, meaning no channel on the circle graph,
    // come from these braces.
    _tagViewDef def{};  // zeroes the gaps too, so equal settings give equal bytes
    def.MainScaleType = 0;
    def.MainScaleDot = 2;
    def.MainScaleLo = 0;
    def.MainScaleHi = 100;
    for (int i = 0; i < kViewAuxLineCount; ++i) {
        _tagViewAuxLine& line = def.AuxLine[i];
        line.Enable = 0;
        line.Clr = kViewDefaultColours[i];
        line.Width = 1;
        line.Type = 2;
        line.Dot = 2;
        line.Val = 0;
    }
    for (int i = 0; i < kViewAuxScaleCount; ++i) {
        _tagViewAuxScale& scale = def.AuxScale[i];
        scale.Enable = 0;
        // Extra scale i starts on channel i, both counted from 0.
        scale.Type = i;
        scale.Pos = 0;
        scale.Dot = 2;
        scale.Lo = 0;
        scale.Hi = 100;
    }
    def.MainGridType = 0;
    def.MainGridNum = 10;
    for (_tagViewAuxGrid& grid : def.AuxGride) {
        grid.Type = 0;
        grid.Num = 10;
    }
    def.XGridsTime = 80;
    def.DisplayGrid = 1;
    def.ClrGrid = 0x404000;
    def.ClrBK = 0;
    for (int i = 0; i < kViewChannelColourCount; ++i) def.clrChnl[i] = kViewDefaultColours[i];
    def.DisplayBarNumH = 2;
    def.DisplayBarNumV = 6;
    def.CircleGraphCircleType = 0;
    def.CircleGraphScaleType = 0;
    def.CircleGraphLo = 0;
    def.CircleGraphHi = 100;
    return def;
}
