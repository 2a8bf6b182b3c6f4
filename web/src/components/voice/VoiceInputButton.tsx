import { Mic01Icon, StopIcon } from '@hugeicons/core-free-icons'
import { HugeiconsIcon } from '@hugeicons/react'
import { forwardRef, useEffect } from 'react'
import { useTranslation } from 'react-i18next'
import { Button } from '@/components/ui/button'
import { Spinner } from '@/components/ui/spinner'
import { Tooltip, TooltipContent, TooltipTrigger } from '@/components/ui/tooltip'
import { cn } from '@/lib/utils'
import { useDictation } from './useDictation'

export interface VoiceInputButtonProps {
  onTranscription(text: string): void
  onRecordingChange?(recording: boolean): void
  onTranscribingChange?(transcribing: boolean): void
  disabled?: boolean
  className?: string
  size?: 'icon' | 'sm' | 'default'
  /** A shortcut label shown beside the icon. */
  shortcut?: string
  label?: string
}

/** Dictation: press to record, press again to have the words added to the input. */
export const VoiceInputButton = forwardRef<HTMLButtonElement, VoiceInputButtonProps>(
  function VoiceInputButton(
    {
      onTranscription,
      onRecordingChange,
      onTranscribingChange,
      disabled = false,
      className,
      size = 'icon',
      shortcut,
      label,
    },
    ref,
  ) {
    const { t } = useTranslation()
    const dictation = useDictation(onTranscription)
    const { isRecording, isTranscribing, error } = dictation

    useEffect(() => onRecordingChange?.(isRecording), [isRecording, onRecordingChange])
    useEffect(() => onTranscribingChange?.(isTranscribing), [isTranscribing, onTranscribingChange])

    const tooltip = isTranscribing
      ? t('voice.transcribing')
      : isRecording
        ? t('voice.stopRecording')
        : (error ?? t('voice.startRecording'))

    return (
      <Tooltip>
        <TooltipTrigger asChild>
          <Button
            ref={ref}
            type="button"
            variant="ghost"
            size={label || shortcut ? 'sm' : size}
            data-slot="voice-input-button"
            aria-label={isRecording ? t('voice.stopRecording') : t('voice.startRecording')}
            disabled={disabled || isTranscribing}
            className={cn('relative', className)}
            onClick={() => void dictation.toggleRecording()}
          >
            {isTranscribing ? (
              <Spinner size="sm" />
            ) : isRecording ? (
              <>
                <HugeiconsIcon icon={StopIcon} className="text-destructive" />
                <span className="absolute end-1 top-1 size-2 animate-pulse rounded-full bg-red-500" />
              </>
            ) : (
              <>
                <HugeiconsIcon icon={Mic01Icon} />
                {label ? <span>{label}</span> : null}
                {shortcut ? <kbd className="font-mono text-xs text-muted-foreground">{shortcut}</kbd> : null}
              </>
            )}
          </Button>
        </TooltipTrigger>
        <TooltipContent>{tooltip}</TooltipContent>
      </Tooltip>
    )
  },
)
