"""The board's main form set: its tabs, and the forms that no tab leads to."""

from builders.forms import Date, Form, FormSet, OrderedList, ResetButton, Submenu, Time

from .advanced_tab import ADVANCED
from .boot_tab import BOOT, NEW_OPTION_TEXTS
from .exit_tab import EXIT
from .main_tab import MAIN
from .monitor_tab import MONITOR
from .tools_tab import TOOLS
from .tuning_tab import TUNING
from .variables import VARIABLES, board, form_ids

# The driver fills it with the user's own choice of questions.
FAVORITES = Form(form_ids.kFavorites, "My Favorites")

# Questions for which the graphical setup has no widget.
SERVICE = Form(
    form_ids.kTextModeOnly,
    "Service",
    OrderedList(
        "Display Order",
        "The order in which display adapters are tried for the power-on screen.",
        board.displayOrder,
        options=["PCI Express Slot", "Integrated Graphics", "Serial Console"],
    ),
    Date("Last Service Date", "The day on which this system was last serviced.", board.serviceDate, default=(2019, 7, 29)),
    Time("Last Service Time", "The time at which this system was last serviced.", board.serviceTime, default=(12, 0, 0)),
    ResetButton("Reset to Defaults", "Return every setting to its standard default."),
)

TABS = [FAVORITES, MAIN, TUNING, ADVANCED, MONITOR, BOOT, TOOLS, EXIT]

FORM_SET = FormSet(
    guid=form_ids.kMainFormSetGuid,
    form_set_class=form_ids.kMainFormSetClass,
    title="Setup",
    help="The settings of this motherboard.",
    variables=VARIABLES,
    root=Form(form_ids.kTabContainer, "Setup", [Submenu("", tab) for tab in TABS]),
    unlisted=Form(form_ids.kUnlisted, "Unlisted", Submenu("Records that a service technician keeps.", SERVICE)),
    texts=NEW_OPTION_TEXTS,
)
