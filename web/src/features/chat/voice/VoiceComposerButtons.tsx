import { RecordIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import type { RefObject } from 'react'
import { useTranslation } from 'react-i18next'
import { Button } from '@/components/ui/button'
import { Tooltip, TooltipContent, TooltipTrigger } from '@/components/ui/tooltip'
import { VoiceInputButton } from '@/components/voice/VoiceInputButton'

export interface VoiceComposerButtonsProps {
  showRecord: boolean
  recordDisabled: boolean
  recordShortcut: string
  onRecord(): void
  showDictation: boolean
  dictationDisabled: boolean
  dictationShortcut: string
  dictationButton: RefObject<HTMLButtonElement | null>
  onTranscription(text: string): void
  onRecordingChange(recording: boolean): void
  onTranscribingChange(transcribing: boolean): void
}

/** The composer footer's "Record" (voice message) and dictation buttons. */
export function VoiceComposerButtons({
  showRecord,
  recordDisabled,
  recordShortcut,
  onRecord,
  showDictation,
  dictationDisabled,
  dictationShortcut,
  dictationButton,
  onTranscription,
  onRecordingChange,
  onTranscribingChange,
}: VoiceComposerButtonsProps) {
  const { t } = useTranslation()
  return (
    <>
      {showRecord ? (
        <Tooltip>
          <TooltipTrigger asChild>
            <Button
              type="button"
              variant="ghost"
              size="sm"
              data-slot="voice-record-button"
              disabled={recordDisabled}
              onClick={onRecord}
            >
              <HugeiconsIcon icon={RecordIcon} />
              {t('voice.record')}
              <kbd className="font-mono text-xs text-muted-foreground">{recordShortcut}</kbd>
            </Button>
          </TooltipTrigger>
          <TooltipContent>{t('voice.recordVoiceMessage')}</TooltipContent>
        </Tooltip>
      ) : null}
      {showDictation ? (
        <VoiceInputButton
          ref={dictationButton}
          label={t('voice.transcript')}
          shortcut={dictationShortcut}
          disabled={dictationDisabled}
          onTranscription={onTranscription}
          onRecordingChange={onRecordingChange}
          onTranscribingChange={onTranscribingChange}
        />
      ) : null}
    </>
  )
}
