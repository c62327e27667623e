#pragma once

#include "lmobjectmodule_global.h"

#include "lmrecentfilemanager.h"

#include <QDate>
#include <QDateTime>
#include <QMarginsF>
#include <QMutex>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>

class QDomDocument;
class QDomElement;

namespace lmconfigkeys {
struct Key;
}

// The program's store of user settings: every preference, remembered choice,
// counter and one-time flag, held in memory as plain public members and kept
// in "settings.xml" plus four small files in the configuration folder. There
// is one instance per process, owned by the document class; code everywhere
// reads and writes the members directly and calls save() when a change must
// reach disk.
class LMOBJECTMODULE_EXPORT LMConfig
{
public:
    LMConfig();
    LMConfig(const LMConfig& other);
    ~LMConfig();

    // Copies every value "settings.xml" holds, the recent colours and the
    // recent-file list; the "settings.ini" values, the file version, the
    // mutex and the ini-loaded mark stay.
    LMConfig& operator=(const LMConfig& other);

    // --- settings.xml -------------------------------------------------------
    // Reads "settings.ini" once per instance, then "settings.xml".
    bool load(const QString& fileName);
    void loadIni();
    // Writes "settings.ini", then "settings.xml"; false when the XML file
    // could not be written (the old file then stays as it was).
    bool save(const QString& fileName);
    // Reads the file at most once per process: the user's copy, else the
    // application's default copy.
    bool loadXml(const QString& fileName);
    bool saveXml(const QString& fileName);
    // Applies one "Settings" element; the string is not used.
    bool loadFrom(const QDomElement& root, const QString& unused = QString());
    // Appends one element per key, in file order.
    void saveTo(QDomElement& root) const;

    // --- recent lists ------------------------------------------------------
    void insertFontColor(const QString& color);
    void insertShapeColor(const QString& color);
    void recordRecentFontFamilies(const QStringList& families);

    // --- text margins ------------------------------------------------------
    // Kinds: 0 central topic, 1 main topic (also floating topics), 2
    // subtopic, 3 callout, 4 summary topic. Sides: 0 left, 1 top, 2 right,
    // 3 bottom. A stored value below -5 means "not customised".
    static double defaultMarginsF(int kind, unsigned side);
    double customMarginsF(int kind, unsigned side) const;
    void setCustomMarginsF(int kind, unsigned side, double value);
    void clearCustomMarginsF(int kind);
    // Takes a topic type code (27 to 32); fills the effective margins and
    // answers whether none is customised. Other codes: false, untouched.
    bool isDefaultMarginsF(QMarginsF& margins, unsigned typeCode) const;

    // --- other questions ---------------------------------------------------
    // Language id from a locale name; returns the language package code.
    int uiLang(const QString& locale);
    static bool blockNetworkWithoutConsent();

    // --- the small files ---------------------------------------------------
    void initIniSettings();
    void saveIniSettings();
    static bool loadBaseSettings();
    static void saveBaseSettings();
    static bool saveMultiOpenAPPStatus(int value);
    // Reads "multiapp.cfg" into the program's settings; without the file it
    // reads "settings.xml", which writes the file again.
    static bool loadMultiOpenAPPStatus();
    static bool saveOpenGLRendering(int mode);
    static int loadOpenGLRendering();

    // Fixed pick tolerances in page units, kept with the settings though no
    // file holds them: snapping connector ends and control points, hitting
    // an object, snapping to alignment guides.
    double m_snapPickDist = 7.0;
    double m_hitPickDist = 7.0;
    double m_guidePickDist = 10.0;

    // --- settings.xml keys, in file order ----------------------------------
    float m_mouseSensitive = 1.5f; // mouse sensitivity
    float m_minValidDist = 5.0f; // minimum valid distance
    float m_minValidSize = 10.0f; // minimum valid size
    float m_hideCptsMinSize = 20.0f;
    unsigned int m_autoSaveElapse = 60; // auto-save interval
    int m_undoLevel = 60; // depth of the undo list of each document
    int m_recentTemplates = 20; // number of recent templates
    // number of recent files kept; becomes the recent-file list's capacity after each read
    int m_recentFileNum = 50;
    int m_recentCloudFileNum = 50; // number of recent cloud files kept
    int m_curDefaultTheme = -1; // current default theme
    int m_lightDefaultTheme = 88; // default theme for the light skin
    int m_darkDefaultTheme = 91; // default theme for the dark skin
    bool m_dftThemeDlgShowNew = false;
    int m_expSize = 0; // export size choice
    double m_expZoom = 1.0; // picture export zoom
    int m_expShapes = 0; // export shapes choice
    int m_expSolution = 0; // export resolution choice
    int m_expSolutionX = 96; // horizontal export resolution (dots per inch)
    int m_expSolutionY = 96; // vertical export resolution (dots per inch)
    int m_expUnit = 0; // unit of the picture export size
    QString m_defaultFont = QStringLiteral("Arial"); // default font family
    double m_defaultFontSize = 17.0; // default font size
    QString m_defaultFontColor = QStringLiteral("#000000"); // default font colour
    bool m_formaluInsertToText = false; // insert formulas into the topic text
    bool m_pixInsertToText = false; // insert pictures into the topic text
    QString m_yxNoteToken; // access token of the YX note service (kept in the credential store)
    QString m_yxNoteUrl; // address of the YX note service
    QString m_printerName; // last printer
    double m_paperWidth = 210.0; // paper width in millimetres
    double m_paperHeight = 297.0; // paper height in millimetres
    bool m_printBackground = true; // print the page background
    bool m_printToggle = false;
    bool m_printFitTo = true; // fit to the given sheets
    quint16 m_printXSheet = 1; // sheets across when fitting
    quint16 m_printYSheet = 1; // sheets down when fitting
    int m_printZoom = 100; // print zoom in percent
    int m_hSpacing = 30; // horizontal spacing
    int m_vSpacing = 30; // vertical spacing
    int m_timelineWidth = 1000; // time-line width
    unsigned int m_orgLayoutMode = 0; // organisation-chart layout mode (format settings page)
    int m_warpWidth = 500; // wrap width
    unsigned int m_addPageTheme = 0; // theme of added pages
    unsigned int m_applyTheme = 2; // how a theme chosen in the theme gallery is applied
    bool m_showPasteSpecial = true; // offer the paste-special choice
    bool m_pasteAutoParseMarkdown = true; // pasted Markdown becomes topics
    unsigned int m_applyImagePaste = 0; // choice for pasted pictures
    bool m_applyImagePasteNoText = false; // pasted pictures without a text box
    unsigned int m_applyNotePaste = 2; // choice for pasted notes
    unsigned int m_applyTextPaste = 0; // choice for pasted text
    unsigned int m_photoInsertPos = 0; // position of inserted pictures
    int m_applyDic = -1; // dictionary choice; -1 none
    unsigned int m_exportFlag = 0x0091FFFF; // export options, as bits
    int m_leadPublishOption = -1; // choice of the publish prompt
    bool m_preview = true;
    bool m_antiAlias = true; // antialiased drawing of pages
    bool m_checkUpdate = true; // check for updates
    bool m_autoCreateHistory = true; // create history versions automatically
    bool m_autoSaveFile = true; // auto-save documents
    bool m_multiApp = false; // allow several running instances; reading it also rewrites "multiapp.cfg"
    bool m_clickAddFloat = true; // a click adds a floating topic
    bool m_shortBarShow = true; // show the shortcut bar
    bool m_markGroupNameShow = false; // show the names of mark groups
    bool m_recovery = true; // file recovery on
    bool m_clipArtWHRatio = true; // keep the width-to-height ratio of clip art
    bool m_compressImage2 = true; // compress pictures
    bool m_lockConnector = true;
    bool m_showAddBtnNormal = false; // show the add button
    bool m_useDefaultFont = false; // use "DefaultFont"
    bool m_useDefaultFontSize = false; // use "DefaultFontSize"
    bool m_useDefaultFontColor = false; // use "DefaultFontColor"
    bool m_calloutLayout = true;
    bool m_styleFollow = true;
    bool m_textAutoWrap = true; // wrap text automatically
    unsigned int m_majorTick = 3; // major time-scale unit
    unsigned int m_minorTick = 0; // minor time-scale unit
    unsigned int m_startDate = 0;
    unsigned int m_finishDate = 0;
    unsigned int m_startTime = 28800; // start of the working day in seconds after midnight (28800 = 8:00)
    unsigned int m_finishTime = 57600; // end of the working day in seconds after midnight (57600 = 16:00)
    QString m_dateFormat = QStringLiteral("MM/dd/yyyy"); // date format
    QString m_timeFormat = QStringLiteral("hh:mm:ss"); // time format
    QString m_currencyUnit = QStringLiteral("USD"); // currency unit
    QRect m_windowPos; // main window geometry
    QRect m_noteDlgPos; // note window geometry; reset after every read
    QRect m_mathDlgPos; // formula window geometry
    double m_fontSize = 9.0; // font size
    QString m_fontName; // font family
    QString m_fontBkColor; // font background colour
    QStringList m_fontColors; // recent text colours, newest first, at most 12
    QStringList m_recentFontFamilies; // recent font families
    QStringList m_shapeColors; // recent fill colours, newest first, at most 12
    QStringList m_ideaColors; // idea colours
    QStringList m_quickActions = { QStringLiteral("Undo"), QStringLiteral("Redo"), QStringLiteral("New"),
        QStringLiteral("Open"), QStringLiteral("Save"), QStringLiteral("Print"), QStringLiteral("Export"),
        QStringLiteral("Import"), QStringLiteral("SaveAs") }; // quick actions, in order
    QStringList m_customKey = { QStringLiteral("1111") }; // custom keys
    QStringList m_customValue = { QStringLiteral("2222") }; // custom values
    int m_tracePenWidth = 3; // width of the pen-trace tool
    QString m_pencilColor; // pencil colour
    QString m_ggDriveToken; // access token of Google Drive (kept in the credential store)
    QString m_dropboxToken; // access token of Dropbox (kept in the credential store)
    QString m_cloudListMode = QStringLiteral("list"); // view of the cloud file list: "list"
    // sort key of the cloud file list: "lastModified"
    QString m_cloudSortType = QStringLiteral("lastModified");
    QString m_cloudSortOrder = QStringLiteral("desc"); // sort order of the cloud file list: "desc"
    int m_ideaStyleIndex = 3; // style index of ideas
    int m_todayTime = 0;
    int m_usedLastTime = 0;
    int m_travelAlpha = 153; // alpha value, 0 to 255
    int m_formulaFontSize = 48; // font size of formulas
    int m_fillMode = 0; // fill mode of the colour bar
    unsigned int m_findFlags = 0; // find options, as bits
    unsigned int m_showUIFlags = 13; // interface elements shown, as bits
    unsigned int m_setMarginMode = 1; // mode of the topic margins dialog
    unsigned int m_setTextWidthMode = 0; // mode of the topic text-width dialog
    int m_textWidthType = 0; // text-width choice of the format settings page
    int m_customTextWidth = 500; // custom topic text width
    unsigned int m_markListMode = 0; // mark list mode
    bool m_showIdeaWidget = true; // show the idea panel
    bool m_sameLevelFont = false; // same font for one level
    bool m_centerPrint = true; // centre the print
    bool m_keepFmtPaste = false; // pasting keeps the source format
    bool m_showAddSubBtn = false; // show the add-subtopic button
    bool m_showScrollbar = false; // show scroll bars
    bool m_showToolbar = true; // show the toolbar
    bool m_toggleOneLevel = false; // expand and collapse one level at a time
    bool m_showTimer = false; // show the timer
    bool m_autoZoomEdit = false; // zoom automatically when editing
    unsigned int m_proxyType = 0; // proxy kind
    unsigned int m_proxyPort = 0; // proxy port
    QString m_proxyAddress; // proxy host
    QString m_proxyUser; // proxy user name
    QString m_proxyPassword; // proxy password (kept in the credential store)
    int m_defaultSavePosition = 1; // default save location
    int m_imageDefaultExportFmt = 0; // default picture export format
    int m_printRangeIdx = 0; // print range choice
    int m_printLayoutIdx = 0; // print layout choice
    unsigned int m_lastCrashTime = 0; // time of the last crash
    unsigned int m_lastCrashType = 0; // kind of the last crash
    unsigned int m_usedDaysTime = 0;
    unsigned int m_lastUsedTime = 0; // time of the last use
    unsigned int m_usedDaysCount = 0; // number of days of use
    unsigned int m_uiThemeIndex = 0; // interface skin index
    bool m_autoFollowSystemTheme = false; // follow the system light or dark appearance
    int m_softStartCount = 0; // start count
    QString m_userLogoutTime = QStringLiteral("2023-01-01"); // date of the last sign-out
    int m_proCount = 0;
    QString m_pidVersion = QStringLiteral("1.0.0");
    QString m_npsVersion = QStringLiteral("1.0.0"); // version of the last satisfaction survey
    QString m_npsDate = QStringLiteral("2020-09-01"); // date of the last satisfaction survey
    QString m_loginPopFirst;
    QString m_leadPublishDate = QStringLiteral("2021-02-22");
    QString m_intranetNoticeStr;
    QString m_userPhotoUrl; // address of the user's picture
    bool m_npsClick = false; // the satisfaction survey was opened
    bool m_personCloudClick = false;
    bool m_allDateUpdateToLocal = false;
    int m_firewallAdded = 0; // the program was added to the firewall exceptions
    bool m_sbUpgradeShow = true; // upgrade prompts shown
    QString m_sbUpgradeVersion; // version offered by the upgrade kit
    unsigned int m_sbUpgradeRejectTimes = 0; // times the offered upgrade was declined
    QString m_sbUpgradeCfgPath; // configuration path of the upgrade kit
    unsigned int m_sbUpgradeExeCreated = 0; // the upgrade program was created
    double m_webVersion = 0.0; // web content version
    double m_webLoginVersion = 0.0; // sign-in web content version
    bool m_needClearWebCache = false; // clear the embedded browser's cache
    bool m_newVerClearWebCacheFlag = false; // the cache was cleared for a new version
    bool m_isSaveAsShow = false; // the save-as page tip was shown
    bool m_isImportShow = true;
    bool m_isPrintShow = true;
    bool m_isCloudLinkShow = false;
    bool m_isTextWidthShow = true;
    bool m_showTermsAndConditions = true; // show the terms and conditions
    bool m_hideRavolinItemShow = false; // hide the design-tool entry of the product list
    bool m_hideQuorbixItemShow = false; // hide the diagramming-product entry of the product list
    bool m_hideOnlineItemShow = false; // hide the online-edition entry of the product list
    QString m_upClosingTimeForABTest; // when the upgrade dialog was closed (A/B test)
    int m_softwareStartupTimes = 0; // start count
    QString m_userID; // signed-in user's id
    bool m_guideDLinkedCreate = false; // linking guide shown (creating)
    bool m_guideDLinkedJump = false; // linking guide shown (jumping)
    bool m_guideDLinkedShow = false; // linking guide shown (showing)
    bool m_guideTableNotice = false; // table guide was shown
    double m_fuzzyGlassTransparency = 90.0; // transparency of the frosted-glass effect
    QString m_fuzzyGlassColor; // colour of the frosted-glass effect
    bool m_fuzzyGlassSwitch = true; // frosted-glass effect on
    bool m_isInitFGSwitch = false;
    bool m_lmtxAssociatedFlag = true; // the program is associated with its document extension
    bool m_lastTimeAssociated = false;
    bool m_usedOutline = false; // the outline mode was used
    bool m_openUrlNoTips = false; // open links without asking
    bool m_outlineIsSheetMode = true; // sheet mode of the outline
    bool m_outlineIsNarrowMode = true; // narrow mode of the outline
    QString m_outlineBkMode = QStringLiteral("NoBk"); // outline background kind; "NoBk" none
    QString m_outlineSolidBkColor; // outline background colour
    int m_outlineGradientBkIdx = 0; // outline background gradient index
    double m_outlineTransparencyRatio = 1.0; // transparency of the outline background
    QString m_outlineBkImg; // outline background picture
    double m_outlineBkImgGaussRatio = 1.0; // Gaussian blur ratio of the outline background picture
    bool m_notifiedNewHistory = false; // the new-history notice was shown
    int m_selHyperType = 0; // selected hyperlink kind
    bool m_notifiedDefultThemeSet = false; // the default-theme notice was shown
    // language package code of the build, 100 times (language id + 1); taken
    // from the application's default copy when 100 or more
    int m_localLangID = 0;
    // install package number of the build; taken from the application's default copy when set
    int m_adPackage = 0;
    QString m_autoSaveFilePath; // folder of backups; empty for the default folder
    QString m_imgExportPath; // last folder of picture exports
    QString m_pdfExportPath; // last folder of PDF exports
    QString m_wordExportPath; // last folder of Word exports
    QString m_excelExportPath; // last folder of Excel exports
    QString m_pptExportPath; // last folder of PowerPoint exports
    QString m_htmlExportPath; // last folder of HTML exports
    QString m_svgExportPath; // last folder of SVG exports
    QString m_mindManagerExportPath; // last folder of MindManager exports
    QString m_txtExportPath; // last folder of text exports
    qint64 m_firstStartSinceEpoch = 0; // time of the first start in seconds since 1970; set by the first read
    bool m_guideFixedShortbar = false; // guide of fixing the shortcut bar was shown
    bool m_guideSpreadShortbar = false; // guide of spreading the shortcut bar was shown
    bool m_guideAdvancedToOCR = false; // text-recognition guide shown (advanced)
    bool m_guideImageToOCR = false; // text-recognition guide shown (pictures)
    bool m_isNeedGPTGuide = true; // show the AI guide
    bool m_showAIBtn = true; // show the AI button
    bool m_showSuperNoteBtn = true; // show the super-note button
    bool m_showDeepSeekBubble = true; // show the DeepSeek bubble
    bool m_showChatDlgBubble = true; // show the AI chat bubble
    bool m_showViewAiBubble = true; // show the AI bubble of the view
    bool m_autoSaveToCloud = false; // auto-save to the cloud
    bool m_noTipSaveToCloud = false; // no save-to-cloud prompt
    bool m_showShareGuide = true; // show the sharing guide
    bool m_dragTipGuide = true; // show the dragging tip
    bool m_mouseSwitch = false;
    bool m_autoUploadCrashInfo = true; // upload crash reports
    bool m_windowUseCustomTitleBar = false; // use the program's own title bar
    bool m_closeWindowMiniToTray = false; // closing the window minimises to the tray
    bool m_closeWindowNoMoreTip = false; // do not ask again when the window is closed
    bool m_initUserNeedIntro = true; // show the introduction to a new user
    int m_introTimes = 0; // times the introduction was shown
    bool m_fileOpeTip = true;
    int m_saveCloudCount = 0; // number of saves to the cloud
    bool m_exitTrayWithWindowClose = false; // exit the tray with the window close
    QString m_waterMarkTop = QStringLiteral("undefined"); // watermark-on-top choice; "undefined" until set
    QString m_lastWatermark; // last watermark used
    int m_kanbanCardShowSetting = 255; // kanban card display setting
    bool m_kanbanIsNeedAutoPopupTemplateDlg = false; // open the kanban template dialog by itself
    bool m_innerKanBanShowV13 = false;
    int m_hotSpotCommunity = 0; // hot-spot mark of the community entry
    int m_hotSpotCorvaneSchoolNew = 0; // hot-spot mark of the online school entry
    int m_hotSpotPresentMode = 0; // hot-spot mark of the presentation mode
    int m_hotSpotImageTool = 0; // hot-spot mark of the picture tools
    int m_hotSpotMenuKanBan = 0; // hot-spot mark of the kanban menu
    QString m_topicRightMenu = QStringLiteral("default"); // preset of the topic right-click menu
    bool m_layoutAnimation = true; // animate layout changes
    bool m_showSTimeWidthSetting = true;
    unsigned int m_kanbanGlobalCardStyle = 0; // global kanban card style
    bool m_pptCustomShow = false;
    bool m_pptCustomClickMind = false;
    int m_traverseOpeGuideCount = 0; // times the traverse guide was shown
    bool m_askForbidVirtualKey = true; // show the virtual-key tips dialog
    bool m_forbidVirtualKey = false; // virtual-key handling switched off
    bool m_disableAdPopup = false; // no advertising pop-ups
    bool m_autoRunSettingPrompted = false; // the auto-start question was asked
    bool m_rightPanelTip = true; // show the right-panel tip
    QString m_aiChatModelName; // last model chosen in the AI chat
    int m_fileParseRecord = 0;
    bool m_agreeLoginPrivacy = false; // the sign-in privacy terms were accepted
    bool m_agreeRembPass = false; // remembering the password was agreed
    bool m_askModifyBackupPath = true; // ask before changing the backup folder
    int m_hotSpotPPTSingle = 0; // hot-spot mark of the single-slide command
    bool m_remindPasteMarkdownToNewMapDoc = false; // offer to paste Markdown into a new map
    bool m_remindConfirmDeleteShape = true; // ask for confirmation before deleting topics
    bool m_isVeltrandAccountLastLogged = false; // the last sign-in used a Veltrand account
    int m_mouseMiddleDrag = 0; // middle-button drag behaviour
    int m_mouseMiddleAction = 0; // middle-button action
    bool m_openFileAfterExport = true; // open the exported file when done
    bool m_outlineHideNote = false; // the outline hides notes
    bool m_askAutoUrlHyperlink = true; // ask before turning typed addresses into hyperlinks
    unsigned int m_autoUrlHyperlinkMode = 0; // choice for typed addresses
    QString m_markdownExportPath; // last folder of Markdown exports
    QString m_posExportPath; // last folder of ProcessOn exports
    QString m_opmlExportPath; // last folder of OPML exports
    bool m_mdWithAttachment = false; // Markdown export includes attachments
    int m_lastLoginType = 0; // kind of the last sign-in
    int m_topicCnt = 0;
    QString m_printPaperSizeName; // name of the paper size
    QString m_printPaperSize; // paper size choice
    int m_numberingIdx = 0; // numbering style index
    bool m_needMargin = true; // margin option of the Office export pages
    int m_exportPageRange = 0; // page range choice of exports
    bool m_imageDisplayOriginalSize = false; // show pictures at their own size
    bool m_hoverShowNote = true; // show notes on hover
    bool m_aiWarningNeed = false;
    bool m_todoAssociate = false;
    bool m_autoOpenLastFiles = false; // reopen the last files
    unsigned int m_minimizeToTray = 0; // minimise-to-tray choice
    unsigned int m_shortcutBarPos = 0; // position of the shortcut bar
    bool m_hasShowLayoutTips = false; // the layout tips were shown
    unsigned int m_firstDayOfWeek = 0; // first day of the week
    bool m_todoWithStrikeOut = false; // strike out finished to-dos
    QString m_lastBeautifySettingsStr; // last settings of the beautify dialog
    int m_knowledgeBaseFirstNewMenu = 0; // first-use mark of the knowledge base in the new menu
    int m_superNoteFirstNewMenu = 0; // first-use mark of super notes in the new menu
    int m_knowledgeBaseFirstHomeTab = 0; // first-use mark of the knowledge base on the home tab
    int m_superNoteFirstToolbar = 0; // first-use mark of super notes on the toolbar
    int m_userCloseRightPanel = 0;
    bool m_userCloseTutorial = false; // the user closed the tutorial
    bool m_backstageTutorialCanceled = false; // the backstage tutorial was cancelled
    QString m_sbUpgradeAutoShowedVesion; // version for which the upgrade dialog opened by itself
    bool m_saveCloudSuccessDlgShown = false; // the saved-to-cloud notice was shown
    bool m_showShortcutBarCloseTip = false; // the shortcut bar close tip was shown
    bool m_rightMenuConfigNewShowed = false; // the new right-click menu settings were shown
    int m_customThemeHighlightCount = 0; // custom-theme highlight count
    int m_langID = 0; // user-interface language, 0 "en" to 11 "id" (key "Language")
    bool m_isUploadedJobInfo = false; // read from a file that holds it; never written

    // Five text-margin records (left, top, right, bottom) by kind; the keys
    // "MainIdea", "MainTopic", "SubTopic", "Callout" and "SummaryTopic".
    double m_customMarginsF[5][4];
    // Working days of the task calendar, index 0 first (key "WorkDay").
    bool m_workDay[7] = { true, true, true, true, true, false, false };
    // Print margins, in member order (key "PrintMargins").
    int m_printMargins[4] = { 10, 10, 10, 10 };

    // Bit 0 date format, bit 1 currency unit, bit 2 time format: which value
    // formats the user chose explicitly.
    quint32 m_formatUserSetMask = 0;
    // "Version" of the last "settings.xml" applied.
    QString m_fileVersion = QStringLiteral("6.1");
    // The last five colours chosen for text or fills, newest first; never
    // written to any file.
    QStringList m_recentColors;
    // Recent files and folders; its capacity follows "RecentFileNum".
    LMRecentFileManager m_recentFileManager;

    // --- settings.ini --------------------------------------------------------
    bool m_iniLoaded = false;
    bool m_showAtlasGuide = false;
    bool m_isPrivacyPolicyAgreed = false;
    bool m_needShowPrivacyDialog = false;
    QString m_privacyTrackId;
    bool m_isBaseMode = false;
    bool m_printLog = false;
    int m_logLevel = 2; // 0 trace, 1 debug, 2 info, 3 warning, 4 error
    int m_checkUpdateFrequency = 7; // days between update checks
    QDateTime m_lastCheckedUpdateTime;
    bool m_isShowGraffitiTrace = true;
    bool m_isNeedMoreSettingsTipInNewMapStylePanel = true;
    int m_showWarpLineTipCount = 0; // -1: never show the tip again
    QDate m_lastTipWarpLineDate;
    QString m_utmTag; // install campaign tag left by an installer

    // --- run-time values, never written to any file --------------------------
    // The display switches of the view's display-element menu.
    bool m_showTag = true;
    bool m_showMark = true;
    bool m_showTodo = true;
    bool m_showImage = true;
    bool m_showHyperlink = true;

    // Held while the elements of a "settings.xml" document are applied.
    QMutex m_settingsMutex;

    // --- process-wide --------------------------------------------------------
    // Set only after the values of the first read are in place, so a thread
    // that sees it true also sees the values.
    static std::atomic<bool> s_isLoaded;
    static bool s_disableGPU;
    static bool s_LastTimeCrashed;
    static bool s_cefDebug;
    static quint32 s_startSoftTime;
    static bool s_warnedImgNum;
    static bool s_warnedFileSize;
    static bool s_warnedMemUsed;
    static bool s_warnedNodeLimit;
    static int s_warnedNodeCount;
    static QSet<QString> s_popedSaveDlgDocSet;

private:
    bool applySettings(const QDomElement& root, bool pendingReads[]);
    void readKey(const lmconfigkeys::Key& key, const QDomElement& element, bool pendingReads[]);
    void writeKey(const lmconfigkeys::Key& key, QDomElement& element) const;
    bool readXmlFile(const QString& path, QDomDocument& doc) const;
    void applyDefaultCopy(const QDomDocument& doc);
    void resolveSecrets(const bool pendingReads[]);
    void storeChangedSecrets();

    // Per secret key: what the credential store is known to hold, and a
    // value an older file held in the clear that the store has not yet
    // confirmed (it stays in the file until then).
    QString m_secretInStore[4];
    bool m_secretInStoreKnown[4] = { false, false, false, false };
    QString m_secretLegacy[4];
};
