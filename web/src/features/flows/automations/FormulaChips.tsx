import { memo, useMemo } from 'react'
import { useTranslation } from 'react-i18next'
import { CHIP_CLASSES, chipIconPaths } from './chip-icons'
import { formulaSegments } from './formula-display'

function ChipIcon({ type }: { type: string }) {
  return (
    <svg
      width="12"
      height="12"
      viewBox="0 0 24 24"
      fill="none"
      stroke="currentColor"
      strokeWidth="2"
      strokeLinecap="round"
      strokeLinejoin="round"
      aria-hidden
    >
      {chipIconPaths(type).map((d) => (
        <path key={d} d={d} />
      ))}
    </svg>
  )
}

/** A stored formula read-only, its commands and comparisons as chips; formulas read left to right. */
export const FormulaChips = memo(function FormulaChips({ formula }: { formula: string }) {
  const { t } = useTranslation()
  // Worked out again only when the formula text or the language changes.
  const segments = useMemo(() => formulaSegments(t, formula), [t, formula])
  return (
    <span
      dir="ltr"
      data-slot="formula-chips"
      className="block text-left font-mono text-xs leading-relaxed break-words whitespace-pre-wrap"
    >
      {segments.map((segment, index) =>
        segment.kind === 'text' ? (
          <span key={index}>{segment.text}</span>
        ) : (
          <span key={index} dir="auto" data-chip-type={segment.type} className={CHIP_CLASSES}>
            <ChipIcon type={segment.type} />
            {segment.text}
          </span>
        ),
      )}
    </span>
  )
})
