import type { UiMessages } from '../uiMessages';

const storyPreview: UiMessages = {
  stopStory: 'Hikâyeyi Durdur',
  rewindStory: 'Hikâyeyi Geri Sar',
  replayPage: 'Sayfayı Yeniden Oynat',
  jumpToEnd: 'Sona Atla',
  awaitingClick: 'Tıklama Bekleniyor',
};

export default storyPreview;
