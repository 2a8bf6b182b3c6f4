/** A section's texts in another language: the English keys, each with its own text. */
export type Texts<T> = { [K in keyof T]: T[K] extends string ? string : Texts<T[K]> }

/** The same for Arabic, whose counts have more forms: a counted text ("_other" in English) may add them. */
export type ArabicTexts<T> = { [K in keyof T]: T[K] extends string ? string : ArabicTexts<T[K]> } & {
  [
    K in keyof T as K extends `${infer Key}_other` ? `${Key}_${'zero' | 'two' | 'few' | 'many'}` : never
  ]?: string
}
