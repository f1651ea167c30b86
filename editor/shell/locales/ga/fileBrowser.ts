import type { UiMessages } from '../uiMessages';

// A noun after a numeral changes its first letter by the number (2 to 6 and 7 to 10 differ), which
// two forms cannot follow, so the form for other counts names the count as a label instead.
const fileBrowser: UiMessages = {
  itemCount: '{n} mhír | Míreanna: {n}',
};

export default fileBrowser;
