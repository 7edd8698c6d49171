// ObstacleManager: hands the next layout number to each chunk's builder. Builders register in the
// order their chunks were made (nearest first) and get levels 0, 1, 2, ...; after every recycle
// the next builder in ring order — the one on the chunk just moved — gets the next number.
#pragma once

#include "level_library.h"
#include "platform/component.h"

#include <string>
#include <vector>

namespace pawvane {

class ObstacleCreater;

class ObstacleManager : public Component {
public:
    static inline ObstacleManager* instance = nullptr;

    std::vector<ObstacleCreater*> creater_;
    int upcnt = 0;
    int createrCnt = 0;

    void AddCreater(ObstacleCreater& cre);
    void NextCreater();
    void ClearCreter();

    // ---- our own -----------------------------------------------------------------------------
    // The layout text of a level id, or nullptr.
    const std::string* LevelText(int levelId);
    LevelLibrary& library() { return library_; }

protected:
    void Awake() override;

private:
    LevelLibrary library_;
    bool preloaded_ = false;
};

} // namespace pawvane
