/*
 * Turns each member list into a scoped enum and a name table that the shared lookups read. A list
 * is a macro that CAB_RIDE_GAME_ENUM expands twice, first with an X that writes `member = value`,
 * then with an X that writes a row of name and value, so an edit to the list reaches both.
 * EnumName and ParseEnum scan that table, and a static_assert stops the build when two members of
 * one enum share a value. The same name can have another number in another enum, so convert
 * between enums member by member, not by casting the number.
 */
#pragma once
#include "state/EnumNames.h"

#include <cstdint>

// The enumerations shared across the game. Every one is a 32-bit signed whole number and every
// member has a fixed value: values are stored, compared and sent to the host platform, so a
// member is never renumbered and a new member takes a new value. Each list below is the single
// source of both the enum and its names (EnumNames.h).

// State of the level being played.
#define eGAME_STATE_MEMBERS(X)                                                                                         \
    X(InitialDelay, 0)  /* opening camera fly-through; the train is held */                                            \
    X(GamePlay, 1)      /* driving */                                                                                  \
    X(LevelComplete, 2) /* the level-complete panel is up */                                                           \
    X(LevelFailed, 3)   /* the level-failed panel is up or about to open */                                            \
    X(Pause, 4)         /* the pause panel is up and time is stopped */                                                \
    X(Station, 5)       /* stopped at a station (also while the pause panel opens) */                                  \
    X(Crash, 6)         /* never entered; a crash fails the level with LevelFailed */                                  \
    X(Instruction, 7)   /* a tutorial prompt raised by a trigger zone holds the game */                                \
    X(ExitPopUp, 8)     /* the exit panel is up */                                                                     \
    X(Share, 9)         /* the share panel is up */                                                                    \
    X(ShareTrain, 10)   /* the share-to-unlock-trains panel is up */                                                   \
    X(Rate, 11)         /* the gameplay rating panel is up */                                                          \
    X(None, 12)         /* never entered */
// The notes in the list use the block form because a line comment would run on through the
// backslash-joined lines and swallow the members after it. Zero is InitialDelay, so a
// value-initialised state means the opening fly-through and not None, which is 12.
// ParseEnum<eGAME_STATE>("Pause") gives the member with value 4, while "pause" gives nothing.
CAB_RIDE_GAME_ENUM(eGAME_STATE, eGAME_STATE_MEMBERS);

// The screen whose button handler receives presses.
#define eCURRENT_SCENE_MEMBERS(X) X(Menu, 0) X(TrainSelection, 1) X(LevelSelection, 2) X(GamePlay, 3)
// These numbers do not line up with eMENU_STATE, though three names are shared. Menu is 0 in both,
// but TrainSelection is 1 here and 4 there, and LevelSelection is 2 here and 5 there. Casting
// TrainSelection across would give Settings.
CAB_RIDE_GAME_ENUM(eCURRENT_SCENE, eCURRENT_SCENE_MEMBERS);

// State of the front-end screens (main menu and train selection). The gaps are intended.
#define eMENU_STATE_MEMBERS(X)                                                                                         \
    X(Menu, 0)                                                                                                         \
    X(Settings, 1)                                                                                                     \
    X(TrainSelection, 4)                                                                                               \
    X(LevelSelection, 5)                                                                                               \
    X(InititalAniamtion, 6)                                                                                            \
    X(ExitPopUp, 7)                                                                                                    \
    X(Share, 8)                                                                                                        \
    X(Rate, 9)                                                                                                         \
    X(updatepop, 13)
// The values 2, 3, 10, 11 and 12 belong to no member. EnumName returns an empty view for them, so
// go through kMembers or EnumNames to visit the states instead of counting from 0 to 13.
// ExitPopUp, Share and Rate are 7, 8 and 9 here but 8, 9 and 11 in eGAME_STATE.
CAB_RIDE_GAME_ENUM(eMENU_STATE, eMENU_STATE_MEMBERS);

// Modes of the gameplay camera rig.
#define e_CAMERA_MODE_MEMBERS(X)                                                                                       \
    X(None, 0)                                                                                                         \
    X(InitialView, 1)                                                                                                  \
    X(FreeHandView, 2)                                                                                                 \
    X(DriverView, 3)                                                                                                   \
    X(StationView, 4)                                                                                                  \
    X(CrashView, 5)                                                                                                    \
    X(LevelCompleteView, 6)                                                                                            \
    X(BridgeView_1, 7)                                                                                                 \
    X(TrainFullView, 8)                                                                                                \
    X(FrontView, 9)                                                                                                    \
    X(BridgeView_2, 10)                                                                                                \
    X(BridgeView_3, 11)                                                                                                \
    X(SmoothFollow1, 12)                                                                                               \
    X(smoothfollow2, 13)                                                                                               \
    X(smoothfollow3, 14)                                                                                               \
    X(smoothfollow4, 15)                                                                                               \
    X(smoothfollow5, 16)                                                                                               \
    X(smoothfollow6, 17)
// The bridge views are not consecutive: BridgeView_1 is 7, while BridgeView_2 and BridgeView_3 are
// 10 and 11, so adding 1 to the first gives TrainFullView. The follow modes are consecutive, from
// 12 for SmoothFollow1 to 17 for smoothfollow6. Their spelling differs in case, and text lookup is
// exact: "smoothfollow1" finds no member.
CAB_RIDE_GAME_ENUM(e_CAMERA_MODE, e_CAMERA_MODE_MEMBERS);

// The kind of a trigger zone on the track.
#define eTRIGGER_STATE_MEMBERS(X)                                                                                      \
    X(None, 0)                                                                                                         \
    X(SpeedLimiter, 1)                                                                                                 \
    X(Horn, 2)                                                                                                         \
    X(HornGateClose, 3)                                                                                                \
    X(DirectionChangeEnable, 4)                                                                                        \
    X(StationStop, 5)                                                                                                  \
    X(DirectionChangeDisable, 6)                                                                                       \
    X(AITrainStart, 7)                                                                                                 \
    X(AICarStart, 8)                                                                                                   \
    X(TrainSignalAlert, 9)                                                                                             \
    X(TrainSignalAlertExit, 10)                                                                                        \
    X(LeftTrainStationTrigger, 11)                                                                                     \
    X(RightTrainStationTrigger, 12)                                                                                    \
    X(StaticCameraEntry, 13)                                                                                           \
    X(StaticCameraExit, 14)                                                                                            \
    X(AICurveTrigger, 15)
// Related kinds are separate members, and their distance varies. TrainSignalAlert and its Exit are
// 9 and 10, StaticCameraEntry and StaticCameraExit are 13 and 14, but DirectionChangeEnable is 4
// and DirectionChangeDisable is 6, with StationStop between them. Name the partner explicitly
// instead of adding 1 to a value.
CAB_RIDE_GAME_ENUM(eTRIGGER_STATE, eTRIGGER_STATE_MEMBERS);

// Tutorial prompts, and the variants of the camera and direction prompts.
#define e_INSTRUCTION_STATE_MEMBERS(X)                                                                                 \
    X(NoInstruction, 0)                                                                                                \
    X(Accelration, 1)                                                                                                  \
    X(Break, 2)                                                                                                        \
    X(CameraButton, 3)                                                                                                 \
    X(CameraFreeHandMode, 4)                                                                                           \
    X(CameraDriverMode, 5)                                                                                             \
    X(Horn, 6)                                                                                                         \
    X(ChangeDirection_Left, 7)                                                                                         \
    X(ChangeDirection_Right, 8)                                                                                        \
    X(Speed, 9)                                                                                                        \
    X(XpPoints, 10)                                                                                                    \
    X(TimeForLevels, 11)                                                                                               \
    X(SpeedLimit, 12)                                                                                                  \
    X(ChangeDirection, 13)                                                                                             \
    X(Signals, 14)
// The spellings Accelration and Break are part of the text interface, because the table takes each
// name from the list as written; ParseEnum finds nothing for "Acceleration". ChangeDirection, 13,
// is a member of its own and stands apart from ChangeDirection_Left and ChangeDirection_Right, 7
// and 8, so a test for one does not match the others.
CAB_RIDE_GAME_ENUM(e_INSTRUCTION_STATE, e_INSTRUCTION_STATE_MEMBERS);

// The kind of a tutorial trigger zone.
#define e_INSTRUCTION_TRIGGER_MEMBERS(X)                                                                               \
    X(SpeedTrigger, 0)                                                                                                 \
    X(ChangeDirectionLeft_Trigger, 1)                                                                                  \
    X(ChangeDirectionRight_Trigger, 2)                                                                                 \
    X(HornTrigger, 3)                                                                                                  \
    X(StationStopTrigger, 4)                                                                                           \
    X(AITrainSignalTrigger, 5)                                                                                         \
    X(NoTrigger, 6)
// The empty choice is the last member here, not the first. A value-initialised variable therefore
// holds SpeedTrigger, and code that means no zone has to set NoTrigger, 6, explicitly. The numbers
// also differ from the prompts in e_INSTRUCTION_STATE: HornTrigger is 3, whereas the prompt Horn
// is 6.
CAB_RIDE_GAME_ENUM(e_INSTRUCTION_TRIGGER, e_INSTRUCTION_TRIGGER_MEMBERS);

// The branch that a junction asks for.
#define eDIRECTION_TO_CHANGE_MEMBERS(X) X(None, 0) X(Left, 1) X(Right, 2)
// This short list shows the expansion well: the enum becomes { None = 0, Left = 1, Right = 2, },
// where the trailing comma is legal, and the table gets the rows "None", "Left" and "Right" in
// that order. The tutorial prompts for left and right are 7 and 8, so a direction needs a mapping
// to reach its prompt.
CAB_RIDE_GAME_ENUM(eDIRECTION_TO_CHANGE, eDIRECTION_TO_CHANGE_MEMBERS);

// A signal's aspect.
#define e_TRAIN_SIGNAL_MEMBERS(X) X(Red, 0) X(Green, 1) X(Yellow, 2)
// There is no member for an unset signal, and zero is Red, so a value-initialised aspect reads as
// Red. The numbers follow no scale from stop to go, since Yellow is 2 and Green is 1; test for a
// member instead of comparing with less or greater.
CAB_RIDE_GAME_ENUM(e_TRAIN_SIGNAL, e_TRAIN_SIGNAL_MEMBERS);

// Which panel of level selection takes presses. The gaps are intended.
#define e_POPUP_STATE_MEMBERS(X) X(Levels, 0) X(LevelDetails, 1) X(UnlockUsingStarsPopUp, 2) X(ratepop, 5) X(None, 6)
// Zero is Levels, and None is 6, so clearing a variable to zero selects the Levels panel instead
// of none. The values 3 and 4 name no member, and EnumName gives an empty view for them.
CAB_RIDE_GAME_ENUM(e_POPUP_STATE, e_POPUP_STATE_MEMBERS);

// Train selection's input state.
#define e_TRAINSELECTIONPAGE_sSTATE_MEMBERS(X) X(Animating, 0) X(ButtonEnabled, 1)
// A scoped enum does not convert to bool, so code has to compare with ButtonEnabled explicitly. A
// value-initialised state is Animating.
CAB_RIDE_GAME_ENUM(e_TRAINSELECTIONPAGE_sSTATE, e_TRAINSELECTIONPAGE_sSTATE_MEMBERS);

// What the train-selection camera does.
#define e_TRAINSELECTION_CAMERA_MEMBERS(X) X(FollowTrain, 0) X(SetToPosition, 1)
// Zero is FollowTrain, so a value-initialised camera state means following, and SetToPosition has
// to be set explicitly. There is no member for a camera that does neither.
CAB_RIDE_GAME_ENUM(e_TRAINSELECTION_CAMERA, e_TRAINSELECTION_CAMERA_MEMBERS);

// How a static-camera trigger zone's camera follows the train (the zone's `CamFollowType`).
#define e_CAMERA_Follow_MEMBERS(X) X(None, 0) X(FixedFollow, 1) X(easeFollow, 2)
// None is zero, so a value-initialised setting selects no follow type. The lower-case start of
// easeFollow counts in text lookup: "EaseFollow" finds no member.
CAB_RIDE_GAME_ENUM(e_CAMERA_Follow, e_CAMERA_Follow_MEMBERS);

// Declared camera modes that no behaviour reads; kept so stored or scripted names stay valid.
#define CAMERA_MODE_MEMBERS(X)                                                                                         \
    X(FreeHand, 0) X(DriverView, 1) X(StationView, 2) X(InitialView, 3) X(CrashView, 4) X(LevelCompleteView, 5)
// Several names also occur in e_CAMERA_MODE with other numbers: DriverView is 1 here and 3 there,
// InitialView is 3 here and 1 there. A number stored from one type thus names a different view in
// the other, while the member name carries over for the five names both lists share. FreeHand has
// no such match, as the other list says FreeHandView.
CAB_RIDE_GAME_ENUM(CAMERA_MODE, CAMERA_MODE_MEMBERS);

// A third camera type, whose name differs from CAMERA_MODE by its first letter alone. Scoped enums
// do not convert into each other, so mixing them up fails to compile unless a cast hides it; value
// 1 is Static here and DriverView in CAMERA_MODE.
#define eCAMERA_MODE_MEMBERS(X) X(FreeHand, 0) X(Static, 1)
CAB_RIDE_GAME_ENUM(eCAMERA_MODE, eCAMERA_MODE_MEMBERS);

// The screen that asks for an advert.
#define eADS_STATE_MEMBERS(X)                                                                                          \
    X(None, 0) X(Menu, 1) X(GamePlay, 2) X(LevelComplete, 3) X(LevelFailed, 4) X(Instruction, 5)
// None is for requests that concern no advert screen, as in StoreLink::OpenAppPage. GamePlay,
// LevelComplete and LevelFailed are each one above their eGAME_STATE numbers, but that is no rule
// to compute with: Instruction is 5 here and 7 there.
CAB_RIDE_GAME_ENUM(eADS_STATE, eADS_STATE_MEMBERS);

// The host platform's achievements; AchievementN has the value N.
#define eACHIEVEMENTS_STATE_MEMBERS(X)                                                                                 \
    X(None, 0)                                                                                                         \
    X(Achievement1, 1)                                                                                                 \
    X(Achievement2, 2) X(Achievement3, 3) X(Achievement4, 4) X(Achievement5, 5) X(Achievement6, 6) X(Achievement7, 7)  \
        X(Achievement8, 8) X(Achievement9, 9) X(Achievement10, 10) X(Achievement11, 11) X(Achievement12, 12)           \
            X(Achievement13, 13) X(Achievement14, 14) X(Achievement15, 15) X(Achievement16, 16) X(Achievement17, 17)   \
                X(Achievement18, 18) X(Achievement19, 19) X(Achievement20, 20) X(Achievement21, 21)                    \
                    X(Achievement22, 22) X(Achievement23, 23) X(Achievement24, 24) X(Achievement25, 25)                \
                        X(Achievement26, 26) X(Achievement27, 27) X(Achievement28, 28) X(Achievement29, 29)            \
                            X(Achievement30, 30)
// The matching numbers let code turn an achievement number from 1 to 30 into its member with a
// cast: 17 becomes Achievement17. Zero gives None, and 31 gives a value without a name. A new
// entry has to keep name and number equal by hand, since the build checks only that the values are
// distinct.
CAB_RIDE_GAME_ENUM(eACHIEVEMENTS_STATE, eACHIEVEMENTS_STATE_MEMBERS);

// The rule that earns an achievement.
#define eACHIEVEMENTSTAG_MEMBERS(X)                                                                                    \
    X(Unlock_Level_6, 0)                                                                                               \
    X(Unlock_Level_11, 1)                                                                                              \
    X(Unlock_Level_16, 2)                                                                                              \
    X(Unlock_Level_21, 3)                                                                                              \
    X(Unlock_Level_26, 4)                                                                                              \
    X(Unlock_Level_31, 5)                                                                                              \
    X(Unlock_AllTrains, 6)                                                                                             \
    X(Complete_All_Levels_With_3_Stars, 7)                                                                             \
    X(Collect_50_Stars, 8)                                                                                             \
    X(Collect_100_Stars, 9)
// The first six rules follow a pattern, level = 6 + 5 × value, so value 3 is Unlock_Level_21; from
// 6 on the values stand for other kinds of rule. Zero is a real rule, as there is no None. These
// are not the numbers of eACHIEVEMENTS_STATE, where zero means no achievement, so a rule must be
// mapped to its achievement and not cast.
CAB_RIDE_GAME_ENUM(eACHIEVEMENTSTAG, eACHIEVEMENTSTAG_MEMBERS);

// Request codes of the bridge to the host platform's services. The gaps are intended: the codes
// are what the host side expects.
#define eBUTTON_CALL_STATE_MEMBERS(X)                                                                                  \
    X(None, 0)                                                                                                         \
    X(SignIn, 1)                                                                                                       \
    X(SignOut, 2)                                                                                                      \
    X(MoreGames, 7)                                                                                                    \
    X(ShareIt, 8)                                                                                                      \
    X(shareunlocktrains, 9)                                                                                            \
    X(ShowLeaderboard, 10)                                                                                             \
    X(ShowAchievement, 11)                                                                                             \
    X(SubmitScore, 12)                                                                                                 \
    X(SubmitAchievement, 13)                                                                                           \
    X(Rateit, 14)                                                                                                      \
    X(ShowFullScreenAds, 15)                                                                                           \
    X(ShowPopUpAds, 16)                                                                                                \
    X(Exit, 17)
// The values 3 to 6 name no member. StoreLink::OpenAppPage sends Rateit, 14, with the page address
// as data. Moving a member to another line is harmless to the codes, because each number is
// written out and not counted; it changes only the order in which EnumNames lists them.
CAB_RIDE_GAME_ENUM(eBUTTON_CALL_STATE, eBUTTON_CALL_STATE_MEMBERS);
