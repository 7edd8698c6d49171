/*
 * Shows a long list with a small pool of row objects, moved and refilled as the view scrolls.
 * Build sizes the pool, creates the rows still lacking, gives the scroll view the length of the
 * whole content, sets the scroll position and places the rows. After that UpdateRows finds the
 * data indexes near the view and puts index i in slot i % poolSize_, touching just the slots whose
 * index changed. rows_ and shown_ run in parallel: shown_[k] is the data index in slot k, or -1,
 * and clicks and refreshes look it up there.
 */
#include "recycling_scroll_list.h"

#include "panel.h"
#include "platform/engine.h"
#include "platform/guarded_call.h"
#include "scroll_view.h"
#include "ui_event_handler.h"
#include "widget.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace pawvane {

// The click relay on each row object.
class RecyclingScrollList::Row : public Component, public UIEventHandler {
public:
    explicit Row(RecyclingScrollList& list) : list_(&list) {}
    void OnClick() override { list_->Clicked(gameObject()); }

private:
    // Holds the list, not an index, because the same row stands for different data as it is
    // reused.
    RecyclingScrollList* list_;
};

ScrollView* RecyclingScrollList::View() const {
    return scrollView ? scrollView : FindInParents<ScrollView>(gameObject());
}

bool RecyclingScrollList::Horizontal() const {
    const ScrollView* v = View();
    return v && v->movement == ScrollMovement::Horizontal;
}

Vector3 RecyclingScrollList::RowPosition(int dataIndex) const {
    const float offset = static_cast<float>(dataIndex) * itemSize;
    return Horizontal() ? Vector3{offset, 0, 0} : Vector3{0, -offset, 0};
}

// A view of 1000 with itemSize 150 and extraRows 2 needs 7 + 2 = 9 rows, made even: 10. An even
// pool keeps the parity of the index in each slot (slot 3 shows 3, 13, 23). With 9 items or fewer,
// each has its own row.
int RecyclingScrollList::PoolSizeFor(int dataSize) const {
    const ScrollView* v = View();
    if (!v || itemSize <= 0) return dataSize;
    const Rect view = v->viewBounds();
    const float length = Horizontal() ? view.width() : view.height();
    int n = static_cast<int>(std::ceil(length / itemSize)) + std::max(0, extraRows);
    if (n >= dataSize) return dataSize;
    return n % 2 == 0 ? n : n + 1; // n + 1 <= dataSize here
}

void RecyclingScrollList::MakeRows(int count) {
    if (!itemTemplate) {
        PV_LOG_ERROR("recycling list on '%s' has no row template", gameObject().name.c_str());
        return;
    }
    const int digits = static_cast<int>(std::to_string(std::max(1, count - 1)).size());
    while (static_cast<int>(rows_.size()) < count) {
        GameObject& row = itemTemplate.Instantiate(engine(), &transform());
        std::string number = std::to_string(rows_.size());
        if (static_cast<int>(number.size()) < digits)
            number.insert(0, static_cast<size_t>(digits) - number.size(), '0');
        row.name = itemTemplate.name() + number;
        row.AddComponent<Row>(*this);
        Widget* w = row.GetComponent<Widget>();
        if (!w) {
            w = &row.AddComponent<Widget>();
            const ScrollView* v = View();
            const float across =
                v ? (Horizontal() ? v->viewBounds().height() : v->viewBounds().width()) : itemSize;
            if (Horizontal())
                w->SetSize(itemSize, across);
            else
                w->SetSize(across, itemSize);
        }
        w->takesEvents = true;
        rows_.push_back(&row);
        shown_.push_back(-1);
    }
}

void RecyclingScrollList::Build(int dataSize, float progress) {
    dataSize_ = std::max(0, dataSize);
    poolSize_ = PoolSizeFor(dataSize_);
    MakeRows(poolSize_);
    // Without a template MakeRows adds nothing; the pool must not exceed the rows that exist,
    // since UpdateRows indexes rows_ up to poolSize_.
    poolSize_ = std::min(poolSize_, static_cast<int>(rows_.size()));
    for (size_t k = 0; k < rows_.size(); ++k) {
        // The slot of an index depends on poolSize_, so every slot forgets its index here. Surplus
        // rows are switched off and kept for a later, larger Build.
        shown_[k] = -1;
        rows_[k]->SetActive(static_cast<int>(k) < poolSize_);
    }
    if (ScrollView* v = View()) {
        // The content is every row, shown or not: from the top edge of the first row to the
        // bottom edge of the last, in the scroll panel's space.
        const Matrix34 toWorld = transform().localToWorld();
        const Matrix34 panelWorld = v->transform().localToWorld();
        // Positions are row centres, so the edges lie half a row out: five vertical rows of 100
        // reach from 50 down to -450.
        const float half = itemSize * 0.5f;
        const Vector3 first = RowPosition(0), last = RowPosition(std::max(0, dataSize_ - 1));
        const Vector3 a = InverseTransformPoint(
            panelWorld, toWorld.TransformPoint(Horizontal() ? first - Vector3{half, 0, 0}
                                                            : first + Vector3{0, half, 0}));
        const Vector3 b = InverseTransformPoint(
            panelWorld, toWorld.TransformPoint(Horizontal() ? last + Vector3{half, 0, 0}
                                                            : last - Vector3{0, half, 0}));
        const Rect view = v->viewBounds();
        Rect content = Horizontal() ? Rect{a.x, view.yMin, b.x, view.yMax}
                                    : Rect{view.xMin, b.y, view.xMax, a.y};
        // With no data, last equals first, which would leave one row's length of content; it is
        // collapsed to none.
        if (dataSize_ == 0)
            content = Horizontal() ? Rect{a.x, view.yMin, a.x, view.yMax}
                                   : Rect{view.xMin, a.y, view.xMax, a.y};
        v->fixedContentBounds = content;
        const Vector2 amount = v->dragAmount();
        v->SetDragAmount(Horizontal() ? progress : amount.x, Horizontal() ? amount.y : progress);
    }
    UpdateRows(true);
}

float RecyclingScrollList::scrollProgress() const {
    const ScrollView* v = View();
    if (!v) return 0;
    const Vector2 a = v->dragAmount();
    return Horizontal() ? a.x : a.y;
}

void RecyclingScrollList::SetScrollProgress(float progress) {
    if (ScrollView* v = View()) {
        const Vector2 a = v->dragAmount();
        v->SetDragAmount(Horizontal() ? progress : a.x, Horizontal() ? a.y : progress);
    }
    UpdateRows(false);
}

void RecyclingScrollList::UpdateRows(bool refreshAll) {
    if (poolSize_ <= 0) return;
    int start = 0;
    if (const ScrollView* v = View(); v && poolSize_ < dataSize_ && itemSize > 0) {
        // Where the view's leading edge is, in this object's space.
        const Rect view = v->viewBounds();
        const Matrix34 panelWorld = v->transform().localToWorld();
        const Vector3 lead = InverseTransformPoint(
            transform().localToWorld(),
            panelWorld.TransformPoint(Horizontal() ? Vector3{view.xMin, 0, 0}
                                                   : Vector3{0, view.yMax, 0}));
        const float along = Horizontal() ? lead.x : -lead.y;
        // With itemSize 100 and along 730 this is floor(7.8) = 7, the row from 650 to 750.
        // Starting one earlier keeps a row ready before the edge; the clamp stops at the last full
        // pool.
        const int first = static_cast<int>(std::floor((along + itemSize * 0.5f) / itemSize));
        start = std::clamp(first - 1, 0, dataSize_ - poolSize_);
    }
    for (int i = start; i < start + poolSize_; ++i) {
        // poolSize_ consecutive indexes fill each slot once. With a pool of 10, going from 6..15
        // to 7..16 changes slot 6 alone, from 6 to 16.
        const auto k = static_cast<size_t>(i % poolSize_);
        if (shown_[k] == i && !refreshAll) continue;
        shown_[k] = i;
        rows_[k]->transform().localPosition = RowPosition(i);
        Refresh(k);
    }
}

// UpdateRows records and places rows even while onRefresh is unset, so a callback assigned later
// needs RefreshAll to fill them.
void RecyclingScrollList::Refresh(size_t k) {
    if (!onRefresh || shown_[k] < 0) return;
    GameObject& row = *rows_[k];
    const int index = shown_[k];
    RunGuarded(row, "list row refresh", [&] { onRefresh(row, index); });
}

void RecyclingScrollList::RefreshAll() {
    for (size_t k = 0; k < rows_.size(); ++k)
        if (static_cast<int>(k) < poolSize_) Refresh(k);
}

// An index that has no row now is passed over; it is refreshed when it scrolls in.
void RecyclingScrollList::RefreshIndex(int dataIndex) {
    for (size_t k = 0; k < rows_.size(); ++k)
        if (static_cast<int>(k) < poolSize_ && shown_[k] == dataIndex) Refresh(k);
}

int RecyclingScrollList::DataIndexOf(const GameObject& row) const {
    for (size_t k = 0; k < rows_.size(); ++k)
        if (rows_[k] == &row) return static_cast<int>(k) < poolSize_ ? shown_[k] : -1;
    return -1;
}

void RecyclingScrollList::Clicked(GameObject& row) {
    const int index = DataIndexOf(row);
    if (index < 0 || !onClick) return;
    RunGuarded(row, "list row click", [&] { onClick(row, index); });
}

} // namespace pawvane
