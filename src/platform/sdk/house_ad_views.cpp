/*
 * Builds the widget trees of the ad overlays under one shared canvas and returns handles to the
 * parts that change or take taps. BuildRoot comes first, since the other Build functions hang
 * their objects under the transform it provides. They put their trees together from small helpers
 * that create an object, place it and give it an image, a text or a button. Nothing here follows
 * time or input: the caller binds the buttons and drives the countdown and the progress bar.
 */
#include "platform/sdk/house_ad_views.h"

#include <string>

#include "platform/core/rect_transform.h"

namespace engine::house_ads {

namespace {

constexpr Color kShade{0, 0, 0, 0.92f};
constexpr Color kBox{0.15f, 0.15f, 0.18f, 1};
constexpr Color kButton{0.25f, 0.55f, 0.95f, 1};
constexpr Color kCard{0.11f, 0.12f, 0.18f, 1};
constexpr const char* kRounded = "rounded";  // the renderer draws this sprite name as a rounded box

// Both anchors sit on one point, so sizeDelta is the plain size and position leads from that point
// to the object's centre. A close button anchored at {1, 1} with position -110 and size 140 spans
// 40 to 180 units in from the top and right edges.
RectTransform& Place(GameObject& go, Vec2 anchor, Vec2 position, Vec2 size) {
    RectTransform& rt = *go.rectTransform();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.pivot = {0.5f, 0.5f};
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return rt;
}

// A full-screen panel that swallows every tap meant for the game beneath.
GameObject& Panel(std::string name, Transform& parent, Color color) {
    GameObject& go = *GameObject::CreateUI(std::move(name), &parent);
    go.rectTransform()->Stretch();
    // Unlike in Decor, raycastTarget keeps its default here, so this image is what catches the
    // taps.
    go.AddComponent<Image>().color = color;
    return go;
}

constexpr float kShrinkTo = 0.6f;  // a long translation shrinks this far before it wraps
constexpr float kTitleSize = 52;
constexpr float kCaptionSize = 32;
constexpr float kCaptionMargin = 50;  // from the card's lower edge to the caption's middle

// Fills its parent, which suits a button's caption; PlacedLabel narrows it down afterwards. The
// text must already be translated, as `say` is asked only for the font.
Text& Label(std::string name, Transform& parent, std::string text, float fontSize, const AdTexts& say) {
    GameObject& go = *GameObject::CreateUI(std::move(name), &parent);
    go.rectTransform()->Stretch();
    Text& t = go.AddComponent<Text>();
    t.text = std::move(text);
    t.fontSize = fontSize;
    // A label of size 56 may go down to 33.6.
    t.minFontSize = fontSize * kShrinkTo;
    // Looked up once, at build time: an overlay that is already open keeps its font when the
    // language changes.
    t.font = say.Font();
    return t;
}

Text& PlacedLabel(std::string name, Transform& parent, std::string text, float fontSize, Vec2 position,
                  Vec2 size, const AdTexts& say) {
    Text& t = Label(std::move(name), parent, std::move(text), fontSize, say);
    // Must follow Label, whose Stretch would otherwise overwrite these anchors and this size.
    Place(t.gameObject(), {0.5f, 0.5f}, position, size);
    return t;
}

// A picture that is only looked at: taps go through it.
// The placement in small print at the foot of the card: testers read which one plays.
void PlacementCaption(Transform& panel, std::string_view placement, float cardBottom, const AdTexts& say) {
    // cardBottom is measured from the panel's centre, because PlacedLabel anchors there.
    Text& t = PlacedLabel("Placement", panel, std::string(placement), kCaptionSize,
                          {0, cardBottom + kCaptionMargin}, {840, kCaptionSize * 1.5f}, say);
    t.color = {0.7f, 0.72f, 0.78f, 1};
}

Image& Decor(std::string name, Transform& parent, Vec2 position, Vec2 size, Color color, std::string sprite) {
    GameObject& go = *GameObject::CreateUI(std::move(name), &parent);
    Place(go, {0.5f, 0.5f}, position, size);
    Image& image = go.AddComponent<Image>();
    image.color = color;
    image.sprite = std::move(sprite);
    image.raycastTarget = false;
    return image;
}

// The face is an Image on the button object itself, so callers restyle it through GetComponent,
// while the words sit in a child that fills the button. No listener is attached here.
Button& MakeButton(std::string name, Transform& parent, std::string label, Vec2 anchor, Vec2 position,
                   Vec2 size, const AdTexts& say) {
    GameObject& go = *GameObject::CreateUI(std::move(name), &parent);
    Place(go, anchor, position, size);
    Image& image = go.AddComponent<Image>();
    image.color = kButton;
    image.sprite = kRounded;
    Button& b = go.AddComponent<Button>();
    Label("Label", go.transform(), std::move(label), 56, say);
    return b;
}

// Contents are placed relative to the box's centre. They have to hang under this object rather
// than the panel, as its name is a step in the paths the driver taps.
GameObject& DialogBox(Transform& panel, Vec2 size) {
    GameObject& box = *GameObject::CreateUI("Box", &panel);
    Place(box, {0.5f, 0.5f}, {0, 0}, size);
    Image& image = box.AddComponent<Image>();
    image.color = kBox;
    image.sprite = kRounded;
    return box;
}

}  // namespace

GameObject& BuildRoot(int sortingOrder) {
    GameObject& root = *GameObject::CreateUI(kRootName);
    root.rectTransform()->Stretch();
    root.AddComponent<Canvas>().sortingOrder = sortingOrder;
    // Otherwise a scene load would take the canvas away along with an open overlay, and HouseAds
    // would treat that ad as closed.
    root.MarkSurvivesLoads();
    return root;
}

GameObject& BuildBanner(Transform& root, float height, const AdTexts& say) {
    GameObject& banner = *GameObject::CreateUI("Banner", &root);
    RectTransform& rt = *banner.rectTransform();
    // Anchored along the whole bottom edge: a sizeDelta of 0 in x adds nothing to the parent's
    // width, and the pivot at the bottom makes the height grow upwards.
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 0};
    rt.pivot = {0.5f, 0};
    rt.anchoredPosition = {0, 0};
    rt.sizeDelta = {0, height};
    banner.AddComponent<Image>().color = {0.95f, 0.95f, 0.95f, 1};
    Text& t = Label("Label", banner.transform(), say("Advertisement"), 40, say);
    t.color = {0.35f, 0.35f, 0.4f, 1};
    return banner;
}

InterstitialView BuildInterstitial(Transform& root, std::string_view placement, const AdTexts& say) {
    GameObject& panel = Panel("Interstitial", root, kShade);
    // The advert itself: a card with a picture, and the countdown in a ring below it.
    Decor("Card", panel.transform(), {0, 80}, {900, 1300}, kCard, kRounded);
    Decor("Picture", panel.transform(), {0, 300}, {780, 520}, Color::White(), "poster");
    // Between the card's top (730) and the picture's (560), clear of both.
    PlacedLabel("Title", panel.transform(), say("Advertisement"), kTitleSize, {0, 645}, {860, 90}, say);
    // The card's centre at 80 less half its height of 1300 puts its lower edge at -570, so the
    // caption's middle lands at -520.
    PlacementCaption(panel.transform(), placement, 80 - 650, say);
    // Spans -110 to -410, below the picture's lower edge at 40 and above the caption.
    Decor("Ring", panel.transform(), {0, -260}, {300, 300}, {1, 1, 1, 0.85f}, "ring");
    Text& countdown = PlacedLabel("Countdown", panel.transform(), "", 150, {0, -260}, {600, 300}, say);
    Button& close = MakeButton("Close", panel.transform(), "\u2715", {1, 1}, {-110, -110}, {140, 140}, say);
    // Replaces the rounded box MakeButton set; the button is square, so the circle keeps its
    // shape.
    close.GetComponent<Image>()->sprite = "circle";
    close.GetComponent<Image>()->color = {0.2f, 0.2f, 0.25f, 0.9f};
    close.gameObject().SetActive(false);
    // The close button goes out twice: as an object to switch on when the countdown ends, and as a
    // button to bind.
    return {&panel, &countdown, &close.gameObject(), &close};
}

RewardedView BuildRewarded(Transform& root, std::string_view placement, const AdTexts& say) {
    GameObject& panel = Panel("RewardedVideo", root, kShade);
    Decor("Card", panel.transform(), {0, 40}, {900, 1200}, kCard, kRounded);
    Decor("Picture", panel.transform(), {0, 240}, {780, 520}, Color::White(), "poster");
    Decor("Play", panel.transform(), {0, 240}, {180, 180}, {1, 1, 1, 0.85f}, "play");
    // Between the card's top (640) and the picture's (500), clear of both.
    PlacedLabel("Title", panel.transform(), say("Rewarded video"), kTitleSize, {0, 570}, {860, 90}, say);
    PlacementCaption(panel.transform(), placement, 40 - 600, say);
    PlacedLabel("Hint", panel.transform(), say("Watch to the end for your reward"), 40, {0, -120}, {860, 80},
                say);
    GameObject& bar = *GameObject::CreateUI("Progress", &panel.transform());
    Place(bar, {0.5f, 0.5f}, {0, -250}, {760, 48});
    Image& track = bar.AddComponent<Image>();
    track.color = {0.3f, 0.3f, 0.34f, 1};
    track.sprite = kRounded;
    GameObject& fillObject = *GameObject::CreateUI("Fill", &bar.transform());
    fillObject.rectTransform()->Stretch();
    // The fill covers the whole track and fillAmount reveals part of it from one side: at 0.5,
    // half of the 760 units show.
    Image& fill = fillObject.AddComponent<Image>();
    fill.color = {1, 0.8f, 0.1f, 1};
    fill.sprite = kRounded;
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.fillAmount = 0;
    // Active from the start, unlike the interstitial's: a video may be left early, at the cost of
    // the reward.
    Button& close = MakeButton("Close", panel.transform(), "\u2715", {1, 1}, {-110, -110}, {140, 140}, say);
    close.GetComponent<Image>()->sprite = "circle";
    close.GetComponent<Image>()->color = {0.2f, 0.2f, 0.25f, 0.9f};
    return {&panel, &fill, &close};
}

RateUsView BuildRateUs(Transform& root, const AdTexts& say) {
    // A lighter shade than the full-screen ads use, so the game stays visible behind the popup.
    GameObject& panel = Panel("RateUs", root, {0, 0, 0, 0.6f});
    GameObject& box = DialogBox(panel.transform(), {900, 700});
    PlacedLabel("Title", box.transform(), say("Enjoying the game?\nRate us!"), 64, {0, 200}, {800, 200}, say);
    RateUsView view{&panel, {}, {}};
    for (int i = 0; i < 5; ++i) {
        // Centres run from -320 to 320 in steps of 160, which leaves 20 units between stars 140
        // wide and keeps the row inside the 900 wide box. Names count from 1 while the array
        // counts from 0.
        Button& star = MakeButton("Star" + std::to_string(i + 1), box.transform(), "", {0.5f, 0.5f},
                                  {float(i - 2) * 160.f, 0}, {140, 140}, say);
        star.GetComponent<Image>()->sprite = "star";
        star.GetComponent<Image>()->color = Color::White();
        view.stars[size_t(i)] = &star;
    }
    view.later =
        &MakeButton("Later", box.transform(), say("Later"), {0.5f, 0.5f}, {0, -220}, {400, 130}, say);
    return view;
}

PrivacyView BuildPrivacy(Transform& root, const AdTexts& say) {
    GameObject& panel = Panel("Privacy", root, {0, 0, 0, 0.6f});
    GameObject& box = DialogBox(panel.transform(), {900, 800});
    PlacedLabel("Title", box.transform(), say("Privacy settings\nShow ads based on your interests?"), 56,
                {0, 220}, {820, 260}, say);
    // Accept spans 5 to -125 and Decline -175 to -305, so 50 units part them and both stay above
    // the box's lower edge at -400.
    Button& accept =
        MakeButton("Accept", box.transform(), say("Accept"), {0.5f, 0.5f}, {0, -60}, {500, 130}, say);
    Button& decline =
        MakeButton("Decline", box.transform(), say("Decline"), {0.5f, 0.5f}, {0, -240}, {500, 130}, say);
    return {&panel, &accept, &decline};
}

}  // namespace engine::house_ads
