// A long list shown through a scroll view with only a few row objects: as the view scrolls, the
// rows that leave it are moved to the other end and show other data. The list asks its owner to
// fill a row (onRefresh) whenever a row starts showing a data index or a refresh is asked for,
// and reports clicked rows (onClick), each with (row object, data index).
//
// Rows are copies of itemTemplate, children of this object, one every itemSize virtual pixels
// along the scroll view's axis (down, or right for a horizontal view), the first centred on this
// object. Each row object is named after the template followed by its creation number from 0,
// zero-padded to the number of digits of the row count ("MissionSlot00" ... "MissionSlot11").
// The row count is the rows that cover the view plus extraRows, made even when it is less than
// the data size, so a row object always shows data indexes of one parity (rows that alternate a
// background by their number stay in step with the data). The rows are the list's own: do not
// destroy them.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/prefab.h"

#include <functional>
#include <vector>

namespace pawvane {

class ScrollView;

class RecyclingScrollList : public Component {
public:
    using RowCallback = std::function<void(GameObject& row, int dataIndex)>;

    Prefab itemTemplate;
    // The scroll view that clips the rows; null: the nearest one above this object.
    ScrollView* scrollView = nullptr;
    float itemSize = 100;
    int extraRows = 2;
    RowCallback onRefresh;
    RowCallback onClick;

    void SetCallbacks(RowCallback refresh, RowCallback click) {
        onRefresh = std::move(refresh);
        onClick = std::move(click);
    }
    // Shows `dataSize` entries from scroll progress `progress` (0: the first entry at the top),
    // making the rows this needs; every shown row is refreshed.
    void Build(int dataSize, float progress = 0);
    void RefreshAll();
    // Refreshes the row showing `dataIndex`, if one does.
    void RefreshIndex(int dataIndex);

    int dataSize() const { return dataSize_; }
    // 0 at the first entry, 1 at the last.
    float scrollProgress() const;
    void SetScrollProgress(float progress);
    // Every row object made, in creation order (hidden ones too).
    const std::vector<GameObject*>& rows() const { return rows_; }
    // The data index a row shows, or -1.
    int DataIndexOf(const GameObject& row) const;

protected:
    void LateUpdate() override { UpdateRows(false); }

private:
    class Row;
    friend class Row;

    ScrollView* View() const;
    bool Horizontal() const;
    int PoolSizeFor(int dataSize) const;
    void MakeRows(int count);
    void UpdateRows(bool refreshAll);
    void Refresh(size_t row);
    void Clicked(GameObject& row);
    Vector3 RowPosition(int dataIndex) const;

    std::vector<GameObject*> rows_;
    std::vector<int> shown_; // data index shown by each row, -1 for none
    int dataSize_ = 0;
    int poolSize_ = 0;
};

} // namespace pawvane
