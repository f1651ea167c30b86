// The samples of the markup reference, by tab and section; each sample's explanation is
// the UI text nodeEditor.syntaxHelp.items.<key>.
export interface SyntaxSample { code: string; key: string }
export interface SyntaxSection { title: string; samples: SyntaxSample[] }
export interface SyntaxTab { id: 'formatting' | 'logic' | 'audio' | 'actions'; sections: SyntaxSection[] }

const s = (code: string, key: string): SyntaxSample => ({ code, key });

export const SYNTAX_TABS: readonly SyntaxTab[] = [
  {
    id: 'formatting',
    sections: [
      { title: 'textStyling', samples: [s('<custom>Styled Text</custom>', 'customStyle'), s('<link node_id>Link Text</link>', 'link')] },
      { title: 'comments', samples: [s('/* This is a comment */', 'comment')] },
    ],
  },
  {
    id: 'logic',
    sections: [
      {
        title: 'variables',
        samples: [
          s('{set($score, 10)}', 'setNumber'), s('{set($name, "hello")}', 'setString'), s('{set($total, $score + 5)}', 'setMaths'),
          s('{set($copy, $score)}', 'setCopy'), s('{print($score)}', 'print'), s('{print($score, fallback="default value")}', 'printFallback'),
          s('{print($name, cap=true)}', 'printCap'), s('{log("debug message")}', 'log'),
        ],
      },
      {
        title: 'conditionals',
        samples: [
          s('{if($score > 5)\nYou win!\n}', 'if'), s('{if($score > 5)\nYou win!\n} else {\nTry again.\n}', 'ifElse'),
          s('{if($name == "hello")\nHi!\n}', 'ifString'), s('{if(true)\nAlways shown\n}', 'ifTrue'),
        ],
      },
      {
        title: 'loops',
        samples: [s('{for ($i in 3)\nStep {print($i)}\n}', 'forCount'), s('{for ($i in range(1, 4))\n{print($i)}\n}', 'forRange'), s('{for ($i in $count)\n*\n}', 'forVariable')],
      },
    ],
  },
  {
    id: 'audio',
    sections: [
      { title: 'music', samples: [s('[Music(music_key)]', 'musicIn'), s('[Music(music_key, 2)]', 'musicIn2'), s('[StopMusic()]', 'musicOut'), s('[StopMusic(3)]', 'musicOut3')] },
      { title: 'ambient', samples: [s('[Ambient(ambient_key)]', 'ambientIn'), s('[Ambient(ambient_key, 2)]', 'ambientIn2'), s('[StopAmbient()]', 'ambientOut'), s('[StopAmbient(3)]', 'ambientOut3')] },
      { title: 'soundEffects', samples: [s('[SFX(sfx_key)]', 'sfx')] },
      { title: 'voice', samples: [s('[Voice(voice_key)]', 'voice')] },
    ],
  },
  {
    id: 'actions',
    sections: [
      {
        title: 'flowControl',
        samples: [
          s('[Pause(2)]', 'pause'), s('[TextSpeed(1.5)]', 'textSpeed'), s('[AwaitClick()]', 'awaitClick'), s('[LinkOption(node_id,option_text)]', 'linkOption'),
          s('[AutoLink(node_id)]', 'autoLink'), s('[SwitchScene(scene_name)]', 'switchScene'), s('[ClickClear()]', 'clickClear'),
          s('[Event(arg1, arg2)]', 'event'), s('[Event(event_key, prop1, prop2)]', 'eventProps'),
        ],
      },
      {
        title: 'characterControl',
        samples: [s('[SetCharacter(name)]', 'setCharacter'), s('[SetCharacter()]', 'clearCharacter'), s('[SetCharacter(name, variant)]', 'setVariant'), s('[CharacterVariant(happy)]', 'characterVariant')],
      },
    ],
  },
];
