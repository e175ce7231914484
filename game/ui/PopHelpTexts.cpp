/*
 * Holds the words of the help popup as three constant tables, Korean, Japanese and English, from
 * which PopHelp::table() gives the one for the run. The tables run in parallel: an index means the
 * same topic in all three, so a topic that is moved or replaced in one needs the same change in
 * the others. Line breaks and indents are part of the strings, and the height of an opened topic
 * follows from them. The views point at string literals, which live as long as the program, so
 * nothing is allocated or freed.
 */
#include "game/ui/PopHelpTexts.h"

namespace game {

// The extern declaration in the header gives these const tables external linkage; without it a
// const at namespace scope would be private to its source file. A tenth entry does not compile,
// but a missing one does: it leaves an empty title and text at the end of the array. An item that
// runs on is indented by hand, two spaces under "- " and three under "1. ", and a lone "\n" makes
// a blank line.
const HelpTable helpTextK{{
    {"요리하기",
     "- 요리할 때 고른 재료에 따라 완성되는 요리가\n  달라져요.\n"
     "- 완성한 요리는 도감에 등록돼요.\n"
     "- 요리에 쓴 재료는 요리 꾸미기에서 쓸 수 있게\n  돼요.\n"
     "- 새로 만든 요리는 음식먹기에 랜덤으로 나와요."},
    {"음식먹기",
     "- 음식을 다 먹을 때까지 터치하면 골드를 얻어요.\n"
     "1. 골드 업그레이드: 얻는 골드가 늘어요.\n"
     "2. 한입 업그레이드: 한 번 터치로 먹는 양이\n   늘어요.\n"
     "3. 자동 업그레이드: 젤루가 혼자 먹는 양이\n   늘어요.\n"
     "4. 피버 업그레이드: 피버 모드가 길어져요.\n"
     "5. 랭킹 등록: 음식을 20개 이상 먹으면 열리고,\n   골드로 등록해요.\n"
     "- 레벨이 오를수록 양과 시간이 늘어나요.\n"
     "- 골드를 업그레이드하면 음식의 양도 늘어요.\n"
     "\n"
     "먹기가 힘들면 한입 업그레이드를 해 보세요!"},
    {"요리 꾸미기",
     "- 꾸민 요리를 사진으로 찍어 콘테스트에 올릴 수\n  있어요.\n"
     "- 요리로 잠금해제하지 않은 재료는 쓸 수 없어요.\n  요리하거나 골드로 사면 쓸 수 있어요.\n"
     "- 필요 없는 재료는 휴지통에 버리세요."},
    {"요리 콘테스트",
     "- 내 요리 사진을 올리고 다른 사람의 사진을\n  구경해요.\n"
     "- 마음에 드는 사진에 좋아요 버튼을 눌러 주세요.\n"
     "- 내 사진이 좋아요를 받을 때마다 보너스 골드를\n  받아요."},
    {"젤루 꾸미기",
     "- 옷, 안경 같은 아이템을 사서 젤루를 꾸며요.\n"
     "- 주방도 예쁘게 꾸밀 수 있어요.\n"
     "- 아이템은 골드로 사요. 골드는 음식먹기로\n  모아요."},
    {"설거지",
     "- 요리를 하면 화면에 접시가 쌓여요.\n"
     "- 접시를 터치하면 설거지가 돼요.\n"
     "- 주방이 지저분하면 파리가 꼬여요."},
    {"친구 집 놀러가기",
     "- 친구 집에 가면 골드가 든 상자를 열 수 있어요.\n"
     "- 친구 주방이 마음에 들면 좋아요를 눌러요.\n"
     "- 좋아요를 받을 때마다 보너스 골드를 받고,\n  좋아요가 많으면 주방 랭킹이 올라가요.\n"
     "- 친구 집 설거지를 하면 두 사람 모두 골드와\n  하트를 받아요."},
    {"도감",
     "- 지금까지 얻은 레시피를 도감에서 볼 수 있어요.\n"
     "- 도감을 모두 채우면 하트와 골드를 드려요."},
    {"업적",
     "- 보파젤루 시리즈 게임의 내 기록을 볼 수 있어요.\n"
     "1. 회색: 아직 받지 않은 게임\n"
     "2. 하늘색: 받은 게임\n"
     "3. 노란색: 하트 최고 레벨에 오른 게임\n"
     "\n"
     "새 게임이 나오면 목록에 추가돼요."},
}};

// Breaks are set for each language on its own, so line counts differ: the second topic takes 13
// lines here and in Korean but 11 in English, and a height worked out for one table does not fit
// another. The text sits in ordinary char literals, so size() of a view counts bytes, not
// characters.
const HelpTable helpTextJ{{
    {"料理する",
     "- 料理で選んだ材料によって、できあがる料理が\n  変わります.\n"
     "- 完成した料理は図鑑に登録されます.\n"
     "- 使った材料は料理飾りで使えるようになります.\n"
     "- 新しい料理は食べるにランダムで登場します."},
    {"食べる",
     "- 料理を食べきるまでタッチするとゴールドが\n  もらえます.\n"
     "1. ゴールド強化: もらえるゴールドが増えます.\n"
     "2. ひと口強化: 1回のタッチで食べる量が\n   増えます.\n"
     "3. 自動強化: ゼルが自分で食べる量が増えます.\n"
     "4. フィーバー強化: フィーバーが長くなります.\n"
     "5. ランキング登録: 20個以上食べると開き、\n   ゴールドで登録します.\n"
     "- レベルが上がると量と時間が増えます.\n"
     "- ゴールドを強化すると料理の量も増えます.\n"
     "\n"
     "食べるのが大変ならひと口強化をどうぞ!"},
    {"料理飾る",
     "- 飾った料理を写真に撮ってコンテストに\n  投稿できます.\n"
     "- 料理で解除していない材料は使えません.\n  料理するかゴールドで買うと使えます.\n"
     "- いらない材料はゴミ箱へどうぞ."},
    {"料理コンテスト",
     "- 自分の料理写真を投稿して、みんなの写真を\n  見られます.\n"
     "- 気に入った写真にはいいねボタンを押しましょう.\n"
     "- 写真がいいねをもらうたびにボーナスゴールド\n  がもらえます."},
    {"ゼル飾る",
     "- 服やメガネなどを買ってゼルを飾ります.\n"
     "- キッチンも飾れます.\n"
     "- アイテムはゴールドで買います. ゴールドは\n  食べるで集めましょう."},
    {"お皿洗い",
     "- 料理をすると画面にお皿がたまります.\n"
     "- お皿をタッチすると洗えます.\n"
     "- キッチンが汚いとハエが寄ってきます."},
    {"友達の家に遊びに行く",
     "- 友達の家ではゴールド入りの箱を開けられます.\n"
     "- 気に入ったキッチンにはいいねを押しましょう.\n"
     "- いいねをもらうたびにボーナスゴールド、\n  たくさんもらうとキッチンランキングが上がります.\n"
     "- 友達のお皿を洗うと二人ともゴールドと\n  ハートがもらえます."},
    {"図鑑",
     "- これまでに手に入れたレシピが見られます.\n"
     "- 図鑑を完成させるとハートとゴールドが\n  もらえます."},
    {"業績",
     "- ヴォパゼルシリーズのゲームの記録が見られます.\n"
     "1. グレー: まだダウンロードしていないゲーム\n"
     "2. 水色: ダウンロードしたゲーム\n"
     "3. 黄色: ハートが最高レベルのゲーム\n"
     "\n"
     "新しいゲームが出るとリストに追加されます."},
}};

// Adjacent literals join with nothing between them, so "with " and "gold.\n" show as one line;
// only a "\n" breaks it. The longest line here, the last of the first topic, has 51 characters.
// Figures such as the 20 dishes that open the ranking are plain text, repeated in all three
// tables, and do not follow the game's rules by themselves.
const HelpTable helpTextE{{
    {"Cook",
     "- The ingredients you choose while cooking decide\n  which dish comes out.\n"
     "- A finished dish enters the Collections.\n"
     "- Its ingredients can then be used to decorate\n  dishes.\n"
     "- A newly made dish turns up at random in Eat Dish."},
    {"Eat Dish",
     "- Tap a dish until it is eaten to earn gold.\n"
     "1. Gold: more gold for every dish.\n"
     "2. Bite: more eaten with each tap.\n"
     "3. Auto: Zelu eats more by herself.\n"
     "4. Fever: the fever mode lasts longer.\n"
     "5. Ranking: opens after 20 dishes eaten,\n   entered with gold.\n"
     "- Higher levels raise the amounts and the time.\n"
     "- Upgrading the gold also makes dishes bigger.\n"
     "\n"
     "Eating too hard? Upgrade the Bite!"},
    {"Decorate Dish",
     "- Photograph a decorated dish and post it to the\n  Cooking Contest.\n"
     "- Ingredients you have not unlocked by cooking\n  stay disabled until you cook or buy them\n  with "
     "gold.\n"
     "- Drop unwanted ingredients in the bin."},
    {"Cooking Contest",
     "- Post your dish photos and look at everyone\n  else's.\n"
     "- Press the like button on a photo you love.\n"
     "- You get bonus gold for every like you receive."},
    {"Decorate Zelu",
     "- Buy clothes, glasses and more to dress Zelu.\n"
     "- Decorate the kitchen too.\n"
     "- Items cost gold; earn it by eating dishes."},
    {"Dish-washing",
     "- Cooking piles dishes up on the screen.\n"
     "- Tap the dishes to wash them.\n"
     "- A dirty kitchen draws flies."},
    {"Go to friend's house.",
     "- A visit opens a box full of gold.\n"
     "- Press like on a friend's kitchen you love.\n"
     "- Every like you receive gives bonus gold, and\n  many likes raise your kitchen's ranking.\n"
     "- Washing a friend's dishes gives gold and hearts\n  to both of you."},
    {"Collections",
     "- The Collections list the recipes you have\n  found so far.\n"
     "- Complete them for hearts and gold."},
    {"Achievement",
     "- See your records in the Vopa Zelu games.\n"
     "1. Grey: a game not downloaded yet\n"
     "2. Sky blue: a game you have downloaded\n"
     "3. Yellow: a game at the top heart level\n"
     "\n"
     "New games join the list as they come out."},
}};

}  // namespace game
