/** A markup comment holding `text`; a closing star and slash inside would end it early, so they are parted. */
export const markupComment = (text: string) => `/* ${text.replace(/\*\//g, '* /')} */`;
