"""The story on the island: the merchant by the start, three storytellers on later chunks,
their conversations, the prelude and epilogue panels, the dialogue box with its portraits,
and the guide's first steps."""
from island.common import CHUNK, LEVELS, find, component, localize, shape, write
from island.ui import PANELS, panel, rect, text, button, image

# After the interface shell, whose panels and UI manager it fills in.
ORDER = 90

UI = "Hud"
GUIDE = "Hud/Guide"

# Storytellers: chunk, position on it, body colour, their conversation's identifier.
# The last of them waits on the last chunk, beside its pit: the story ends where the island does.
STORYTELLERS = [(1, [-9, 0, 2], [0.3, 0.45, 0.75, 1], 11),
                (3, [-11, 0, -6], [0.65, 0.35, 0.6, 1], 12),
                (5, [-11, 0, 12], [0.35, 0.6, 0.4, 1], 13)]


def action(target, operation, argument=None, component_type=None):
    a = {"target": target, "operation": operation}
    if argument is not None:
        a["argument"] = argument
    if component_type:
        a["component"] = component_type
    return a


def conversation(name, ident, actor, lines):
    write(f"assets/conversations/{name}.json", {"type": "Conversation", "id": ident, "actors": [actor, "Player"],
                                               "lines": lines})


def write_conversations():
    conversation("MerchantTalk", 1, "Merchant", [
        {"id": "hello", "speaker": "Merchant", "text": "merchant_hello", "next": "offer"},
        {"id": "offer", "speaker": "Merchant", "text": "merchant_offer", "choices": [
            {"text": "merchant_choice_show", "next": "deal"},
            {"text": "merchant_choice_later", "next": "deal"}]},
        {"id": "deal", "speaker": "Merchant", "text": "merchant_deal"}])
    stories = [
        [("story0_a", "story0_b", "story0_c")],
        [("story1_a", "story1_b", "story1_c")],
        [("story2_a", "story2_b", "story2_c")]]
    for i, (chunk, _, _, ident) in enumerate(STORYTELLERS):
        a, b, c = stories[i][0]
        conversation(f"Storyteller{i}Talk", ident, f"Storyteller{i}", [
            {"id": "a", "speaker": f"Storyteller{i}", "text": a, "next": "b"},
            {"id": "b", "speaker": "Player", "text": "player_listen", "next": "c"},
            {"id": "c", "speaker": f"Storyteller{i}", "text": c, "choices": [
                {"text": "choice_thanks", "next": ""}, {"text": "choice_more", "next": "a"}]}])


def body(colour, mark=None):
    """A character from the shape kit: a robed figure with arms and a head, eyes on its face,
    and a mark over it."""
    parts = [
        {"name": "Body", "position": [0, 1.0, 0], "components": [
            shape("Figure", colour, 1, [0.9, 2.0, 0.7], second=[0.8, 0.6, 0.47, 1], roughness=0.2)]},
        {"name": "EyeL", "position": [-0.1, 1.8, 0.2], "scale": [0.07, 0.07, 0.07],
         "components": [{"type": "MeshRenderer", "_mesh": "Sphere", "_color": [0.1, 0.1, 0.1, 1]}]},
        {"name": "EyeR", "position": [0.1, 1.8, 0.2], "scale": [0.07, 0.07, 0.07],
         "components": [{"type": "MeshRenderer", "_mesh": "Sphere", "_color": [0.1, 0.1, 0.1, 1]}]}]
    # The figure breathes and sways under the character, whose collider stays put.
    parts = [{"name": "Figure", "components": [{"type": "IdleMotion", "_period": 3.5, "_swayDegrees": 2.5, "_breath": 0.025}],
              "children": parts}]
    if mark:
        parts.append({"name": "Mark", "position": [0, 2.5, 0], "components": [
            {"type": "SpriteRenderer", "_color": [1, 0.85, 0.2, 1], "_size": [0.5, 0.5]},
            {"type": "FloatingAnim", "_initOnStart": True, "_customPeriod": 0.8, "_customMoveRange": 0.2}]})
    return parts


def character(name, position, yaw, colour, conversation_name, name_key, end_actions, tooltip, extra=(), mark=False,
              trigger="OnUse"):
    return {"name": name, "position": position, "rotation": [0, yaw, 0], "components": [
        {"type": "BoxCollider", "_size": [0.9, 2.0, 0.9], "_center": [0, 1.0, 0]},
        {"type": "InteractiveObject", "_tooltipName": name_key, "_tooltipAction": tooltip},
        {"type": "InteractiveLocalizationHandler", "_tooltipNameKey": name_key, "_tooltipActionKey": tooltip},
        {"type": "Usable"},
        {"type": "DialogueSystemTrigger", "_conversation": conversation_name, "_trigger": trigger},
        {"type": "DialogueSystemEvents", "_onConversationEnd": end_actions},
        {"type": "DialogueUsableHandler", "_nameKey": name_key}] + list(extra),
        "children": body(colour, mark)}


def guide_step(index, hint, complete_on_dialogue=False, initial=(), complete=()):
    return {"name": f"Step{index}", "components": [
        rect([0.3, 0.78], [0.7, 0.84]), {"type": "Image", "_color": [0.05, 0.07, 0.1, 0.7]},
        {"type": "Guide", "_index": index, "_completeOnDialogueEnd": complete_on_dialogue,
         "_initialEvents": [list(initial)] if initial else [], "_completeEvents": [list(complete)] if complete else []}],
        "children": [text("Hint", [0.02, 0], [0.98, 1], hint, 26)]}


def dialogue_box(scene):
    holder = panel(scene, "DialogueHolder")
    box = find(holder["children"], "Box")
    # Above the weapon bar and the touch buttons.
    box["components"][0] = rect([0.2, 0.13], [0.8, 0.4])
    content = find(box["children"], "Content")
    base = f"{UI}/Dialogue/Box/Content"
    choices = [button(f"Choice{k}", [0.05 + 0.47 * (k % 2), 0.04 + 0.2 * (1 - k // 2)],
                      [0.48 + 0.47 * (k % 2), 0.2 + 0.2 * (1 - k // 2)], "", size=24) for k in range(4)]
    content["children"] = [
        text("Speaker", [0.22, 0.8], [0.9, 0.97], "", 30, _alignment="MiddleLeft", _color=[1, 0.85, 0.4, 1]),
        text("Line", [0.22, 0.45], [0.98, 0.8], "", 26, _alignment="UpperLeft"),
        button("Continue", [0.75, 0.04], [0.98, 0.22], "Continue", size=24),
        # The portrait: whoever speaks, drawn small beside the text.
        {"name": "Portrait", "components": [rect([0.01, 0.3], [0.2, 0.97]), {"type": "Image", "_color": [0.15, 0.2, 0.3, 1]},
                                            {"type": "Interface3dScene", "_contentHolder": f"{base}/Portrait",
                                             "_models": [f"{base}/Portrait/{n}" for n in PORTRAITS]}],
         "children": [{"name": n, "active": False, "components": [
             rect([0.15, 0.1], [0.85, 0.9]), {"type": "Image", "_color": c}, {"type": "RenderModel", "_modelName": n}]}
             for n, c in PORTRAITS.items()]}] + choices
    # On the holder, which stays shown: the box it opens is hidden between conversations.
    holder["components"].append({"type": "DialoguePanel", "_root": f"{UI}/Dialogue/Box", "_speakerText": f"{base}/Speaker",
                                  "_lineText": f"{base}/Line", "_continueButton": f"{base}/Continue",
                                  "_choiceButtons": [f"{base}/Choice{k}" for k in range(4)]})


PORTRAITS = {"merchant_name": [0.85, 0.55, 0.2, 1], "storyteller0_name": [0.3, 0.45, 0.75, 1],
             "storyteller1_name": [0.65, 0.35, 0.6, 1], "storyteller2_name": [0.35, 0.6, 0.4, 1]}


def prelude(scene):
    p = panel(scene, "Prelude")
    content = find(p["children"], "Content")
    base = f"{UI}/Prelude/Content"
    content["children"] = [
        text("Initial", [0.05, 0.7], [0.95, 0.9], "prelude_initial", 34),
        text("Main", [0.05, 0.35], [0.95, 0.68], "prelude_main", 28),
        text("End", [0.05, 0.2], [0.95, 0.33], "prelude_end", 28),
        dict(button("Continue", [0.35, 0.02], [0.65, 0.14], "Continue",
                    on_click=[action(f"{GUIDE}/Step0", "OnComplete")]), active=False)]
    p["components"].append({"type": "PreludePanel", "_initialText": f"{base}/Initial", "_initialDelay": 2,
                                  "_mainText": f"{base}/Main", "_mainDelay": 3, "_endText": f"{base}/End",
                                  "_endDelay": 2, "_continueButton": f"{base}/Continue"})


def epilogue(scene):
    p = panel(scene, "Epilogue")
    # The whole screen, and see-through: the finished island is what the epilogue shows.
    p["components"][0] = rect([0, 0], [1, 1])
    p["components"][1]["_color"] = [0, 0, 0, 0]
    p["children"] = [c for c in p["children"] if c.get("name") != "Close"]
    content = find(p["children"], "Content")
    content["components"][0] = rect([0, 0], [1, 1])
    base = f"{UI}/Epilogue/Content"
    band = [0.02, 0.03, 0.05, 0.6]
    content["children"] = [
        image("Band", [0.12, 0.7], [0.88, 0.97], band),
        text("Epilogue", [0.15, 0.88], [0.85, 0.96], "epilogue_title", 40),
        text("Text", [0.15, 0.79], [0.85, 0.88], "epilogue_text", 28),
        text("Small", [0.15, 0.71], [0.85, 0.79], "epilogue_small", 22),
        text("Final", [0.15, 0.88], [0.85, 0.96], "epilogue_final", 44),
        {"name": "Credits", "active": False, "components": [rect([0.2, 0.13], [0.8, 0.33]), {"type": "Image", "_color": band}],
         "children": [text("Title", [0.05, 0.7], [0.95, 0.95], "credits_title", 30),
                      text("Text", [0.05, 0.05], [0.95, 0.7], "credits_text", 20)]},
        button("Back", [0.4, 0.03], [0.6, 0.1], "menuBackToMenu", size=30)]
    p["components"].append({"type": "EpiloguePanel", "_text": f"{base}/Text", "_textDelay": 3,
                                  "_textSmall": f"{base}/Small", "_smallTextDelay": 3, "_final": f"{base}/Final",
                                  "_epilogue": f"{base}/Epilogue", "_credits": f"{base}/Credits",
                                  "_backButton": f"{base}/Back", "_view": "EpilogueView"})
    # Round the island from above, high enough to see every chunk.
    length = CHUNK * LEVELS
    scene["objects"].append({"name": "EpilogueView", "active": False, "tag": "MainCamera", "components": [
        {"type": "Camera", "_fieldOfView": 60, "_far": 2000},
        {"type": "EpilogueView", "_playerCamera": "Player/Camera", "_center": [0, 0, (LEVELS - 1) * CHUNK / 2],
         "_radius": length * 0.5, "_height": length * 0.3, "_period": 80}]})


def extend(scene):
    objects = scene["objects"]
    write_conversations()
    services = find(objects, "GameServices")
    services["components"].append({"type": "Epilogue", "_charactersCount": 3, "_endDelay": 5})

    merchant_end = [action("Island/Chunk0/View/Merchant", "OnDialogueEnd", component_type="Merchant"),
                    action(f"{GUIDE}/Step1", "OnDialogueEnds")]
    # The merchant stands beside the start: the shop is reached through him.
    start = find(objects, "Island/Chunk0/View")
    where, yaw = [6, 0, -12], -90
    merchant = character("Merchant", where, yaw, [0.85, 0.55, 0.2, 1], "MerchantTalk", "merchant_name", merchant_end,
                         "tooltipTalk", extra=[{"type": "Merchant", "_index": 0}], trigger="Fired")
    # The counter is solid, so walking up to talk stops the player's eyes outside it.
    merchant["children"].append({"name": "Counter", "position": [0, 0.5, 0.9], "scale": [2, 1.0, 0.6], "components": [
        {"type": "MeshRenderer", "_mesh": "Box", "_color": [0.55, 0.4, 0.25, 1]}, {"type": "BoxCollider"}]})
    start["children"].append(merchant)

    for i, (chunk, position, colour, ident) in enumerate(STORYTELLERS):
        path = f"Island/Chunk{chunk}/View/Storyteller{i}"
        ends = [action(path, "OnDialogueEnd", component_type="Storyteller"),
                action("GameServices", "OnDialogueEnd", ident, component_type="Epilogue"),
                action(f"{GUIDE}/Step3", "OnComplete")]
        find(objects, f"Island/Chunk{chunk}/View")["children"].append(character(
            f"Storyteller{i}", position, 90 if position[0] < 0 else -90, colour, f"Storyteller{i}Talk",
            f"storyteller{i}_name", ends, "tooltipTalk",
            extra=[{"type": "Storyteller", "_index": i, "_mark": f"{path}/Mark"}], mark=True))

    dialogue_box(scene)
    prelude(scene)
    epilogue(scene)
    hud = find(objects, UI)
    # The hint lies under the ad countdown and the panels, which are drawn later.
    above = {"AdNotification"} | {name for name, *_ in PANELS.values()}
    place = next((k for k, c in enumerate(hud["children"]) if c.get("name") in above), len(hud["children"]))
    hud["children"].insert(place, {"name": "Guide", "components": [rect([0, 0], [1, 1])], "children": [
        guide_step(0, "guide_prelude", initial=[action(UI, "ShowPreludePanel", component_type="ManagerUI")]),
        guide_step(1, "guide_merchant", complete_on_dialogue=True),
        guide_step(2, "guide_deliver"),
        guide_step(3, "guide_storytellers")]})
    ui = component(hud, "ManagerUI")
    ui["_portraitScene"] = f"{UI}/Dialogue/Box/Content/Portrait"
    # The first delivery completes the step that asks for it.
    receiver_zone = {"name": "GuideDeliver", "layer": "Triggers", "position": [0, 0, 9], "components": [
        {"type": "BoxCollider", "_isTrigger": True, "_size": [5, 4, 5], "_center": [0, 2, 0]},
        {"type": "SimpleTrigger", "_targetTags": ["Player"], "_enterAction": [action(f"{GUIDE}/Step2", "OnComplete")]}]}
    find(objects, "Island/Chunk0/View")["children"].append(receiver_zone)
    # The texts made here are table names, shown in the player's language.
    localize([find(objects, "Hud/Prelude"), find(objects, "Hud/Epilogue"), find(objects, "Hud/Guide"),
              find(objects, "Hud/Dialogue")])
