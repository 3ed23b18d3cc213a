#include "game/save/player_datas.h"

void PlayerDatas::Init() {
    BuildsLevel = MakeShared<AutoSaveDic<int>>("buildData/BuildsLevel", 0);
}
