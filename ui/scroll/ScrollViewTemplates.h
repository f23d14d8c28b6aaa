#pragma once
// The scroll view and the page view as template components, so a window's layout can carry a
// row of pages:
//   "ScrollRect": {"content": "<child path>", "horizontal": true}
//   "PageView": {"content": "<child path>", "smooting": 4, "sensitivity": 0}
// The page view lays its pages out when the window code calls InitPageView.
void RegisterScrollViewTemplateTypes();
