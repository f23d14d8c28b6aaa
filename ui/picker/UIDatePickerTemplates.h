#pragma once
// The wheel picker and its cells as template components, so a window's layout can carry one.
//   "UIDatePickerScrollView": {"content": "<child path>", "target": "<child path>",
//     "cellInterval": 10, "maxCount": 30, "isLoop": false, "isSlipMove": false,
//     "isChangeScale": false, "direction": 1 (vertical) | 0, "anchors": 0 | 1 | 2}
//   "UIDragDatePickerView": no fields.
// Without curves in the layout the wheel is flat: no sideways arc and no squeeze.
void RegisterDatePickerTemplateTypes();
